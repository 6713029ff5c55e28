#pragma once

#include "domain/light_management/name_parameter/name.h"

#include <QString>

namespace domain {

// An identifiable domain object: an id unique within its kind, and a name.
class IEntity
{
public:
    virtual ~IEntity() = default;

    virtual QString id() const = 0;
    virtual const Name& name() const = 0;

protected:
    IEntity() = default;
    IEntity(const IEntity&) = default;
    IEntity& operator=(const IEntity&) = default;
};

} // namespace domain
