/*
 * Wraps a child widget and opens an explanatory dialog when the watched rationale state matches
 * its own permission. A flag keeps it to one dialog at a time, and a coroutine waits for the
 * dialog to close, reports the dismissal and clears the flag.
 */
#include "presentation/utils/permission_listener.h"

#include "application/quorvane_system/permission_rationale_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QVBoxLayout>

namespace ui {
namespace {

// Takes its arguments by value, as they must outlive the suspension. The shared pointer keeps the
// holder alive, so the dismissal is reported even if the widget went meanwhile.
QCoro::Task<> explainUntilClosed(QPointer<QWidget> context, std::function<QWidget*()> builder,
    std::shared_ptr<app::PermissionRationaleCubit> rationale, std::function<void()> closed)
{
    auto showing = showOmDialog<bool>(context, std::move(builder), OmDialogOptions { true, {}, false });
    co_await std::move(showing);
    rationale->permissionDismissed();
    // `closed` writes to the listener through a bare `this`, so it may run only while the widget
    // exists.
    if (context)
        closed();
}

} // namespace

PermissionListener::PermissionListener(
    domain::Rationales rationale, QString title, QString text, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_rationale(rationale)
    , m_title(std::move(title))
    , m_text(std::move(text))
{
    setObjectName(QStringLiteral("PermissionListener"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void PermissionListener::listen()
{
    HolderProvider::watch<app::PermissionRationaleCubit>(
        *this, [this](const app::PermissionRationaleState& state) {
            // The current state is checked as soon as listening starts, so a request already
            // pending opens the dialog.
            if (state.rationale() == m_rationale && !m_open)
                explain();
        });
}

void PermissionListener::explain()
{
    m_open = true;
    // Captures copies of the texts, so building the dialog doesn't depend on the listener.
    std::function<QWidget*()> builder
        = [title = m_title, text = m_text,
              understood = ContextExtensions::l10n(this).simple_text_constant_understood()] {
              auto* dialog = new OmAlertDialog(
                  title, text, OmButtonData<bool> { understood, true }, std::nullopt, AppIcons::warning);
              dialog->setObjectName(QStringLiteral("PermissionRationaleDialog"));
              return dialog;
          };
    foundation::fireAndForget(
        explainUntilClosed(QPointer<QWidget>(this), std::move(builder),
            HolderProvider::read<app::PermissionRationaleCubit>(*this), [this] { m_open = false; }),
        QStringLiteral("permission rationale"));
}

} // namespace ui
