#include "presentation/connection_page/certificate_dialogs.h"

#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/connection_page/certificate_fingerprints.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"

namespace ui {
namespace {

const QString logLabel = QStringLiteral("certificate");

// The login waits behind these dialogs: no loading overlay over the answer.
OmDialogOptions certificateOptions()
{
    return OmDialogOptions { true, logLabel, false };
}

} // namespace

QCoro::Task<> CertificateDialogs::confirmUnknown(QPointer<QWidget> context,
    std::shared_ptr<app::QuorvaneConnectionCubit> connection, QString host, QString fingerprint)
{
    const auto& texts = ContextExtensions::l10n();
    std::function<QWidget*()> builder = [title = texts.certificate_dialog_title(),
                                            text = texts.certificate_dialog_text(host),
                                            label = texts.certificate_dialog_fingerprint(),
                                            trust = texts.certificate_dialog_trust(), fingerprint] {
        OmValueDialog::ContentBuilder content = [label, fingerprint](OmValueDialog* dialog) -> QWidget* {
            dialog->setValue(QVariant(true));
            return new CertificateFingerprints({ { label, fingerprint } });
        };
        auto* dialog = new OmValueDialog(
            title, text, std::move(content), OmButtonData<QVariant> { trust, QVariant(true) });
        dialog->setObjectName(QStringLiteral("CertificateDialog"));
        return dialog;
    };
    auto asking = showOmDialog<bool>(context, std::move(builder), certificateOptions());
    const std::optional<bool> trusted = co_await std::move(asking);
    if (trusted.value_or(false)) {
        auto confirming = connection->confirmCertificate();
        co_await std::move(confirming);
    } else {
        connection->resetFailureEvent();
    }
}

QCoro::Task<> CertificateDialogs::reportChanged(QPointer<QWidget> context,
    std::shared_ptr<app::QuorvaneConnectionCubit> connection, QString host, QString presented, QString pinned)
{
    const auto& texts = ContextExtensions::l10n();
    std::function<QWidget*()> builder =
        [title = texts.certificate_changed_title(), text = texts.certificate_changed_text(host),
            close = texts.simple_text_constant_close(), forget = texts.certificate_changed_forget(),
            shown = QList<std::pair<QString, QString>> { { texts.certificate_changed_presented(), presented },
                { texts.certificate_changed_pinned(), pinned } }] {
            auto* dialog = new OmAlertDialog(title, text, OmButtonData<bool> { close, std::nullopt },
                OmButtonData<bool> { forget, true }, AppIcons::warning, new CertificateFingerprints(shown));
            dialog->setObjectName(QStringLiteral("CertificateChangedDialog"));
            return dialog;
        };
    auto reporting = showOmDialog<bool>(context, std::move(builder), certificateOptions());
    const bool forgetChosen = (co_await std::move(reporting)).value_or(false);
    bool forgetIt = false;
    // Without its opener the second question cannot be asked: no answer is no.
    if (forgetChosen && context) {
        auto asking = confirmForgetting(context, host);
        forgetIt = co_await std::move(asking);
    }
    if (forgetIt) {
        auto forgetting = connection->forgetCertificate();
        co_await std::move(forgetting);
    } else {
        connection->resetFailureEvent();
    }
}

QCoro::Task<bool> CertificateDialogs::confirmForgetting(QPointer<QWidget> context, QString host)
{
    const auto& texts = ContextExtensions::l10n();
    std::function<QWidget*()> builder
        = [title = texts.certificate_changed_forget(), text = texts.certificate_forget_question(host),
              forget = texts.certificate_changed_forget()] {
              auto* dialog = new OmConfirmationDialog(title, text, OmButtonData<bool> { forget, true });
              dialog->setObjectName(QStringLiteral("ForgetCertificateDialog"));
              return dialog;
          };
    auto asking = showOmDialog<bool>(context, std::move(builder), certificateOptions());
    const bool confirmed = (co_await std::move(asking)).value_or(false);
    co_return confirmed && !context.isNull();
}

} // namespace ui
