/*
 * Asks for one network's password and hands the answer to a waiting coroutine. ask opens the
 * dialog; submitting the field or pressing confirm closes it with the typed text, cancel closes it
 * without a value, and that result is what ask returns. The two buttons lie in a grid that is
 * checked again on show and on each resize, because their arrangement depends on the screen width.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/wifi_password_dialog.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {
namespace {

// A WPA passphrase has up to 63 characters, a raw key 64 hexadecimal digits.
constexpr int passwordLength = 64;
constexpr double rowWidthBase = 260;
constexpr double rowWidthPerCancelCharacter = 8;

OmDialogFrame frame(const QString& networkName)
{
    const auto& texts = ContextExtensions::l10n();
    return OmDialogFrame::titled(
        texts.simple_text_constant_password(), texts.wifi_password_dialog_text(networkName));
}

} // namespace

// The base gets an empty widget that is filled afterwards: body stores the field and the buttons
// in members, and those are initialized only after the base constructor has run.
WifiPasswordDialog::WifiPasswordDialog(const QString& networkName, QWidget* parent)
    : OmBaseDialog(frame(networkName), new QWidget, parent)
{
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body());
}

QCoro::Task<std::optional<QString>> WifiPasswordDialog::ask(QWidget* context, QString networkName)
{
    std::function<QWidget*()> build = [networkName] { return new WifiPasswordDialog(networkName); };
    auto asking = showOmDialog<QString>(context, std::move(build),
        { .barrierDismissible = true, .logLabel = QString(), .showLoaderOverlay = false });
    co_return co_await std::move(asking);
}

QWidget* WifiPasswordDialog::body()
{
    const auto& texts = ContextExtensions::l10n();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_password = new OmPasswordInputField(passwordLength, texts.simple_text_constant_password());
    m_password->setObjectName(QStringLiteral("WifiPasswordDialogPasswordInputField"));
    // Submitting the field gives the same answer as the confirm button.
    m_password->setOnSubmitted([this](const QString& text) { OmOverlayLayer::pop(m_password, text); });
    column->addWidget(m_password);
    column->addWidget(VSpace::sm());
    m_cancel
        = new OmOutlineButton(texts.simple_text_constant_cancel(), [this] { OmOverlayLayer::pop(m_cancel); });
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_confirm = new OmTonalButton(
        texts.simple_text_constant_confirm(), [this] { OmOverlayLayer::pop(m_confirm, m_password->text()); });
    m_confirm->setObjectName(QStringLiteral("ConfirmButton"));
    m_buttons = new QGridLayout;
    m_buttons->setContentsMargins(0, 0, 0, 0);
    m_buttons->setSpacing(static_cast<int>(Insets::sm()));
    column->addLayout(m_buttons);
    // Needs the grid and both buttons to exist, since it measures the cancel label and places the
    // two.
    arrangeButtons();
    return box;
}

void WifiPasswordDialog::showEvent(QShowEvent* event)
{
    OmBaseDialog::showEvent(event);
    // ask builds the dialog without a parent, so the width measured during construction need not
    // be that of the screen it is shown on.
    arrangeButtons();
    m_password->lineEdit()->setFocus();
}

void WifiPasswordDialog::resizeEvent(QResizeEvent* event)
{
    OmBaseDialog::resizeEvent(event);
    arrangeButtons();
}

void WifiPasswordDialog::arrangeButtons()
{
    // A six-character cancel label gives 260 + 8 * 6 = 308: at a width of 308 the buttons are
    // stacked, at 309 they share a row.
    const double needed = rowWidthBase + rowWidthPerCancelCharacter * m_cancel->label()->text().size();
    m_stacked = OmResponsive::getScreenWidth(this) <= needed;
    // An empty optional equals neither true nor false, so the first call places the buttons in any
    // case. Later calls stop here unless the arrangement changes, which spares the layout work on
    // each resize.
    if (m_stackedShown == m_stacked)
        return;
    m_stackedShown = m_stacked;
    // Removing takes a button out of the grid only, without deleting it, and does nothing on the
    // first call.
    m_buttons->removeWidget(m_cancel);
    m_buttons->removeWidget(m_confirm);
    if (m_stacked) {
        m_buttons->addWidget(m_cancel, 0, 0, Qt::AlignLeft);
        m_buttons->addWidget(m_confirm, 1, 0, Qt::AlignRight);
    } else {
        m_buttons->addWidget(m_cancel, 0, 0, Qt::AlignLeft);
        m_buttons->addWidget(m_confirm, 0, 1, Qt::AlignRight);
    }
}

} // namespace ui
