#pragma once

#include "presentation/utils/errors/failure_content.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

namespace ui {

// Waits for `task`; a failure of it is shown on `context` in the error snack bar instead of going further.
template <typename T> QCoro::Task<> snackBarOnFailure(QPointer<QWidget> context, QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        if (context)
            FailureContent::showSnackBar(context, std::current_exception());
    }
}

} // namespace ui
