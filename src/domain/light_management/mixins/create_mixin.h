#pragma once

#include <QCoro/QCoroTask>

namespace domain {

template <typename T> class CreateMixin
{
public:
    virtual ~CreateMixin() = default;

    // The created entity as the controller stored it.
    virtual QCoro::Task<T> create(T entity) = 0;
};

} // namespace domain
