#include "presentation/scenes/schedules/show_delete_schedule_dialog.h"

#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/schedules/failure_reporting.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"

#include <QPointer>

namespace ui {

namespace {

QCoro::Task<> confirmAndLeave(
    QPointer<QWidget> window, std::function<QCoro::Task<>()> confirmAction, std::function<void()> leave)
{
    foundation::fireAndForget(
        FailureReporting::run(window, confirmAction), QStringLiteral("delete schedules"));
    if (leave)
        leave();
    co_return;
}

} // namespace

QCoro::Task<> showDeleteScheduleDialog(QWidget* context, foundation::OrderedSet<domain::Schedule> schedules,
    std::function<QCoro::Task<>()> confirmAction, std::function<void()> leave)
{
    const auto& texts = ContextExtensions::l10n(context);
    const auto count = static_cast<int>(schedules.size());
    const QString title = texts.delete_schedule_dialog_title(count);
    const QString text = texts.delete_schedule_dialog_text(count);
    const QPointer<QWidget> window(context->window());
    OmDialogCallbacks<bool> callbacks;
    callbacks.onConfirm
        = [window, confirmAction, leave] { return confirmAndLeave(window, confirmAction, leave); };
    std::function<QWidget*()> build = [title, text] { return new OmConfirmationDialog(title, text); };
    OmDialogOptions options;
    options.logLabel = QStringLiteral("delete schedules");
    options.showLoaderOverlay = false;
    auto dialog = showOmDialog<bool>(context, std::move(build), std::move(options), std::move(callbacks));
    co_await std::move(dialog);
}

} // namespace ui
