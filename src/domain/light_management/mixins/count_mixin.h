#pragma once

#include <QCoro/QCoroTask>

namespace domain {

template <typename T> class CountMixin
{
public:
    virtual ~CountMixin() = default;

    virtual QCoro::Task<int> count() = 0;
};

} // namespace domain
