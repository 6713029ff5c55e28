#pragma once

#include "presentation/utils/om_widgets/om_loading_hold.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/om_widgets/om_overlay_route.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ui {

// How a dialog is opened. Escape closes it unless the dialog itself refuses (OmBaseDialog).
struct OmDialogOptions
{
    // A tap outside the dialog closes it without a result.
    bool barrierDismissible = true;
    // Brackets the dialog in the developer log (">>> open " / ">>> close "); nothing is logged when empty.
    QString logLabel;
    // The global loading overlay covers the time the result's callback runs.
    bool showLoaderOverlay = true;
};

// What runs once the dialog has closed; each is awaited and kept alive until it has finished.
template <class T> struct OmDialogCallbacks
{
    std::function<QCoro::Task<>()> onConfirm;
    std::function<QCoro::Task<>(T)> onResult;
    std::function<QCoro::Task<>()> onCancel;
};

namespace dialog_detail {

void log(const char* prefix, const QString& label);
// Hides the loading overlay and opens the built dialog as a centred route of the context's window.
OmOverlayRoute* open(QWidget* context, QWidget* dialog, bool barrierDismissible);
// A plain `false` is an answer, but no confirmation.
bool isNo(const QVariant& result);

template <class T>
QCoro::Task<> runCallback(const std::optional<QVariant>& raw, const OmDialogCallbacks<T>& callbacks)
{
    if (!raw) {
        if (callbacks.onCancel)
            co_await callbacks.onCancel();
    } else if (callbacks.onConfirm && !isNo(*raw)) {
        co_await callbacks.onConfirm();
    } else if (callbacks.onResult) {
        co_await callbacks.onResult(raw->template value<T>());
    }
}

} // namespace dialog_detail

// Opens the dialog that `builder` makes over the context's window and waits until it closes (no nested
// event loop). Then, while the context still exists, the overlay covers the callback the result selects:
// `onCancel` without a result; `onConfirm` for any result but `false`; otherwise `onResult`. A `false`
// without `onResult` runs nothing, so a "No" never confirms. An error of a callback ends this call after
// the overlay was hidden again. Returns the dialog's result, none when it was closed without one.
template <class T>
QCoro::Task<std::optional<T>> showOmDialog(QWidget* context, std::function<QWidget*()> builder,
    OmDialogOptions options = {}, OmDialogCallbacks<T> callbacks = {})
{
    const QPointer<QWidget> opener(context);
    dialog_detail::log(">>> open ", options.logLabel);
    OmOverlayRoute* route = dialog_detail::open(context, builder(), options.barrierDismissible);
    const std::optional<QVariant> raw = co_await route->waitClosed();
    if (opener) {
        // Held by the overlay, not by the opener: a callback that closes the opener's page still takes the
        // overlay away when it ends.
        OmLoadingHold hold = options.showLoaderOverlay ? OmLoadingHold(opener) : OmLoadingHold();
        try {
            co_await dialog_detail::runCallback<T>(raw, callbacks);
        } catch (...) {
            dialog_detail::log(">>> close ", options.logLabel);
            throw;
        }
    }
    dialog_detail::log(">>> close ", options.logLabel);
    if (!raw)
        co_return std::nullopt;
    co_return raw->template value<T>();
}

} // namespace ui
