#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace ui {

// Runs a write whose failure reaches its caller and shows that failure in the snack bar of the context's
// page, so a failed write never looks done.
class FailureReporting
{
public:
    using Work = std::function<QCoro::Task<>()>;

    // True when the write went through.
    static QCoro::Task<bool> run(QPointer<QWidget> context, Work work);
};

} // namespace ui
