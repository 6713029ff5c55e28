/*
 * Asks for a MAC address, an IP address and a DALI lane and sends them to the management bloc as
 * one request to take a line into use. Pressing confirm checks both addresses first; only when
 * both parse is the request added and marked as sent. From then on the bloc's states drive the
 * dialog: progress shows on the button, success closes the dialog with true, and a failure is
 * written below the fields so that the entry can be corrected and sent again.
 */
#include "presentation/quorvane_session/device_management/dialogs/add_device_interface_manually_dialog.h"

#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "domain/light_management/device_interface/mac.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/quorvane_connection/credentials/ip.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/quiet_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/inputs/input_formatters.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {
namespace {

using LaneChoice = OmDropdownButton<domain::DaliLane>;

// The key becomes the object name by which the constructor later finds the field, so both places
// must use the same string. The field has no parent until a layout takes it in.
OmTextInputField* addressField(const QString& hint, const QString& key, TextInputFormatter formatter)
{
    auto* field = new OmTextInputField;
    field->setHintText(hint);
    field->setObjectName(key);
    field->setFormatters({ std::move(formatter) });
    return field;
}

} // namespace

// body() is evaluated as an argument of the base constructor, before any member of this class
// exists. It therefore can't store the widgets it makes; the members fetch them by object name
// afterwards, once the base has the content. A renamed widget would leave its pointer null.
AddDeviceInterfaceManuallyDialog::AddDeviceInterfaceManuallyDialog(
    std::shared_ptr<app::DeviceInterfaceManagementBloc> management, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ContextExtensions::l10n().device_interface_management_add_manually(),
                       ContextExtensions::l10n().device_interface_management_add_manually_info_text()),
        body(), parent)
    , m_management(std::move(management))
    , m_mac(findChild<OmTextInputField*>(QStringLiteral("MacTextField")))
    , m_ip(findChild<OmTextInputField*>(QStringLiteral("IpTextField")))
    , m_confirm(findChild<OmButton*>(QStringLiteral("ConfirmDialog")))
    , m_failure(findChild<OmLabel*>(QStringLiteral("AddManuallyFailure")))
{
    setObjectName(QStringLiteral("OmDialog"));
    wire();
    // Both fields start empty, so this first call leaves the confirm button without a callback.
    refreshConfirm();
    // The MAC field has the focus once the dialog stands.
    QTimer::singleShot(0, m_mac, [mac = m_mac] { mac->lineEdit()->setFocus(Qt::OtherFocusReason); });
}

QWidget* AddDeviceInterfaceManuallyDialog::body()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(Insets::sm()));
    column->addWidget(addressField(
        texts.simple_text_constant_mac_address(), QStringLiteral("MacTextField"), macFormatter()));
    column->addWidget(
        addressField(texts.simple_text_constant_ip_address(), QStringLiteral("IpTextField"), ipFormatter()));
    // Lane 1 is preselected, so a lane is chosen even if the user never opens the list.
    auto* lane = new LaneChoice(domain::DaliLane::lane1, {},
        { { texts.device_interface_management_dali_lane_1(), domain::DaliLane::lane1 },
            { texts.device_interface_management_dali_lane_2(), domain::DaliLane::lane2 } });
    lane->setObjectName(QStringLiteral("LaneDropdown"));
    auto* laneRow = new QHBoxLayout;
    laneRow->addWidget(lane, 1);
    laneRow->addStretch(1);
    column->addLayout(laneRow);
    auto* failure = new OmLabel({}, OmTextExtension::bodyText);
    failure->setObjectName(QStringLiteral("AddManuallyFailure"));
    failure->setWordWrap(true);
    failure->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::error); });
    // The label takes no room until showFailure() fills and shows it.
    failure->hide();
    column->addWidget(failure);
    auto* confirmRow = new QHBoxLayout;
    confirmRow->addStretch(1);
    auto* confirm = new OmTonalButton(texts.simple_text_constant_confirm());
    confirm->setObjectName(QStringLiteral("ConfirmDialog"));
    confirmRow->addWidget(confirm);
    column->addLayout(confirmRow);
    return content;
}

void AddDeviceInterfaceManuallyDialog::wire()
{
    m_mac->setOnChanged([this](const QString&) { refreshConfirm(); });
    m_ip->setOnChanged([this](const QString&) { refreshConfirm(); });
    // Listening starts with the dialog and not with the request, so states caused by others can
    // arrive here too; follow() sorts them out by m_sent.
    m_states = m_management->stream().listen(
        [this](const app::UpdateStatePtr<domain::DeviceInterface>& state) { follow(state); });
}

domain::DaliLane AddDeviceInterfaceManuallyDialog::lane() const
{
    const auto* choice = findChild<LaneChoice*>(QStringLiteral("LaneDropdown"));
    // Without a chosen value the request goes out for lane 1, the same lane the list starts with.
    return choice->value().value_or(domain::DaliLane::lane1);
}

// Brings the button in line with m_busy and the two texts; it has to run after each change of
// either. Only emptiness counts here: "1" in both fields is enough to enable the button, and
// confirm() judges the format.
void AddDeviceInterfaceManuallyDialog::refreshConfirm()
{
    m_confirm->setLoading(m_busy);
    const bool filled = !m_mac->text().isEmpty() && !m_ip->text().isEmpty();
    m_confirm->setOnPressed(filled ? OmButton::Callback([this] { confirm(); }) : OmButton::Callback {});
}

void AddDeviceInterfaceManuallyDialog::confirm()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n();
    std::optional<domain::MAC> mac;
    std::optional<domain::IP> ip;
    try {
        // The constructor throws on a malformed address, which leaves the optional empty and skips
        // the line that clears the old error. With a bad MAC and a good IP, the MAC field shows
        // its error, the IP field loses its own, and nothing is sent.
        mac = domain::MAC(m_mac->text());
        m_mac->setErrorText(std::nullopt);
    } catch (const domain::MacValidationError&) {
        m_mac->setErrorText(texts.device_interface_management_manual_entry_invalid_mac());
    }
    // The IP is checked also after a bad MAC, so that both faults show at once.
    try {
        ip = domain::IP(m_ip->text());
        m_ip->setErrorText(std::nullopt);
    } catch (const domain::InputError&) {
        m_ip->setErrorText(texts.manual_connection_modal_error_ip_invalid());
    }
    if (!mac || !ip)
        return;
    m_failure->hide();
    // Set before the request is added, because follow() would drop a state that arrives while the
    // flag is still false.
    m_sent = true;
    m_management->add(app::MarkAsInUseByIpMacAndLane { *mac, *ip, lane() });
}

// Moves the dialog along with its own request. Progress keeps m_sent, so the result that follows
// is still accepted; success and failure both clear it, which ends the request. Other states
// change no flag.
void AddDeviceInterfaceManuallyDialog::follow(
    const std::shared_ptr<const app::UpdateState<domain::DeviceInterface>>& state)
{
    if (!m_sent)
        return;
    if (dynamic_cast<const app::UpdateInProgress<domain::DeviceInterface>*>(state.get())) {
        m_busy = true;
    } else if (app::asUpdateFinished(state)) {
        m_busy = false;
        m_sent = false;
        // The dialog closes itself, also while another one (a session error) stands above it.
        OmOverlayLayer::pop(this, QVariant(true));
        // Returning here keeps refreshConfirm() from touching the widgets of a dialog that has
        // just been popped.
        return;
    } else if (const auto* failure = app::asUpdateFailure(state)) {
        m_busy = false;
        m_sent = false;
        // FailureContent works from an exception, so the error carried by the state is wrapped in
        // one without being thrown.
        const FailureContent content
            = FailureContent::of(std::make_exception_ptr(domain::DomainErrorException(failure->error())),
                ContextExtensions::l10n());
        showFailure(content.title, content.message);
    }
    refreshConfirm();
}

void AddDeviceInterfaceManuallyDialog::showFailure(const QString& title, const QString& message)
{
    m_failure->setText(title + QStringLiteral("\n") + message);
    m_failure->show();
    // The label was hidden until now, so the dialog has to grow to fit the added lines.
    adjustSize();
}

void AddDeviceInterfaceManuallyDialog::keyPressEvent(QKeyEvent* event)
{
    // Return and the keypad's Enter act like a click, but only while the button itself could be
    // pressed; otherwise the key goes on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_confirm->isPressable()) {
        confirm();
        return;
    }
    OmBaseDialog::keyPressEvent(event);
}

QCoro::Task<std::optional<bool>> AddDeviceInterfaceManuallyDialog::open(
    QWidget* context, std::shared_ptr<app::DeviceInterfaceManagementBloc> management)
{
    // The builder holds its own share of the bloc, so it stays valid however late the dialog is
    // built.
    std::function<QWidget*()> builder
        = [management] { return new AddDeviceInterfaceManuallyDialog(management); };
    return showOmDialog<bool>(context, std::move(builder), quietDialog());
}

} // namespace ui
