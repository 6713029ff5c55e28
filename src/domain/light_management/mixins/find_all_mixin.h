#pragma once

#include "foundation/containers/ordered_set.h"

#include <QCoro/QCoroTask>

namespace domain {

template <typename T> class FindAllMixin
{
public:
    virtual ~FindAllMixin() = default;

    virtual QCoro::Task<foundation::OrderedSet<T>> findAll() = 0;
};

} // namespace domain
