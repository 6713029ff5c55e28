#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace domain {

template <typename T> class DeleteMixin
{
public:
    virtual ~DeleteMixin() = default;

    virtual QCoro::Task<> deleteById(QString id) = 0;
};

} // namespace domain
