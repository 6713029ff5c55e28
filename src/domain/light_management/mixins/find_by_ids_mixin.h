#pragma once

#include "foundation/containers/ordered_set.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace domain {

template <typename T> class FindByIdsMixin
{
public:
    virtual ~FindByIdsMixin() = default;

    virtual QCoro::Task<foundation::OrderedSet<T>> findByIds(foundation::OrderedSet<QString> ids) = 0;
};

} // namespace domain
