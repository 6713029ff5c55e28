#pragma once

#include "domain/light_management/name_parameter/name_validity.h"

#include <QSet>
#include <QString>

namespace domain {

// The name rule of buildings, floors and rooms; the caller decides which names count as taken.
class StructureEntityName
{
public:
    static constexpr qsizetype limit = 40;

    StructureEntityName() = delete;

    static NameValidity validate(const QString& text, const QSet<QString>& existingNames = {});
};

} // namespace domain
