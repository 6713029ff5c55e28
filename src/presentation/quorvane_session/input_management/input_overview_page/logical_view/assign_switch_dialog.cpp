/*
 * Recognises a push-button by its being pressed and hands it to the caller. Two streams feed the
 * dialog: the logical devices fill m_switches and add those already pressed, and live events
 * change m_pressed. Either may come first, so both end in closeWhenRecognised, which acts once
 * exactly one pressed id has a known push-button. The static show wraps this in a coroutine that
 * waits for the dialog to close and returns the result.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/assign_switch_dialog.h"

#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "domain/light_management/events/switch_state_updated.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/button_press.h"
#include "presentation/quorvane_session/input_management/common/input_device_picture.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/pulsing_dot.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/om_theme.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ui {
namespace {

const QString pushButtonPicture = QStringLiteral("assets/images/taster.png");
constexpr int pictureSize = 150;
// How far the dots reach beyond the picture.
constexpr int dotReach = 50;

} // namespace

// The order matters: the content is drawn first, then the dialog registers as a listener and
// subscribes to both streams, and only then asks for the devices. A state emitted by that request
// therefore finds its subscriber in place.
AssignSwitchDialog::AssignSwitchDialog(std::shared_ptr<app::EventManagementCubit> events,
    std::shared_ptr<app::GetLogicalDevicesCubit> logical, Recognised onRecognised, QWidget* parent)
    : QWidget(parent)
    , m_events(std::move(events))
    , m_logical(std::move(logical))
    , m_onRecognised(std::move(onRecognised))
{
    setObjectName(QStringLiteral("AssignSwitchDialog"));
    // Without a parent the dialog itself decides whether this is a phone.
    const bool phone = OmResponsive::isPhone(parent ? parent : this);
    const double sides = phone ? Insets::xxl() : Insets::xxxl();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(static_cast<int>(sides), static_cast<int>(Insets::xl()),
        static_cast<int>(sides), static_cast<int>(Insets::xl()));
    m_column = layout;
    setMinimumWidth(280);
    render();
    m_events->addListener(this);
    new detail::WatchingSubscription(*this,
        m_logical->stream().listen(
            [this](const app::GetLogicalDevicesState& state) { takeInLogicalDevices(state); }));
    new detail::WatchingSubscription(*this,
        m_events->stream().listen([this](const app::EventManagementState& state) { takeInEvent(state); }));
    foundation::fireAndForget(
        m_logical->getDevices(), QStringLiteral("logical devices of the assign dialog"));
}

// The dialog's address identifies it as a listener, so this has to match the addListener call in
// the constructor. A closed holder is left alone.
AssignSwitchDialog::~AssignSwitchDialog()
{
    if (!m_events->isClosed())
        foundation::fireAndForget(m_events->removeListener(this), QStringLiteral("assign dialog left"));
}

QCoro::Task<std::optional<domain::BasicSwitch>> AssignSwitchDialog::show(QWidget* context,
    std::shared_ptr<app::EventManagementCubit> events, std::shared_ptr<app::GetLogicalDevicesCubit> logical)
{
    // The overlay's own result is just a bool, so the push-button travels through this shared
    // optional. The dialog's callback and this coroutine both own it, so neither depends on the
    // other's lifetime.
    const auto recognised = std::make_shared<std::optional<domain::BasicSwitch>>();
    std::function<QWidget*()> builder = [events, logical, recognised, context] {
        return new AssignSwitchDialog(
            events, logical,
            [recognised](const domain::BasicSwitch& pushButton) { *recognised = pushButton; }, context);
    };
    OmDialogOptions options;
    options.logLabel = QStringLiteral("assign switch");
    options.showLoaderOverlay = false;
    auto asking = showOmDialog<bool>(context, std::move(builder), std::move(options));
    const std::optional<bool> closed = co_await std::move(asking);
    // An empty result means the dialog was dismissed without a recognised push-button.
    if (!closed)
        co_return std::nullopt;
    co_return *recognised;
}

void AssignSwitchDialog::takeInLogicalDevices(const app::GetLogicalDevicesState& state)
{
    // States other than the loaded one carry no devices and are skipped, leaving the known
    // push-buttons as they are.
    const auto* loaded = std::get_if<app::GetLogicalDevicesLoaded>(&state);
    if (!loaded)
        return;
    for (const domain::LogicalDeviceValue& device : loaded->devices) {
        const auto* pushButton = device.as<domain::BasicSwitch>();
        if (!pushButton)
            continue;
        // emplace does not overwrite an existing key, so without the erase a reload would keep the
        // older value of the same push-button.
        m_switches.erase(pushButton->id());
        m_switches.emplace(pushButton->id(), *pushButton);
        // Ids are only added here: a device reported as not pressed does not remove an id that an
        // event has put in.
        if (pushButton->isCurrentlyPressed())
            m_pressed.insert(pushButton->id());
    }
    render();
    // This covers a press that came before the devices. If an event put "a" into m_pressed while
    // m_switches was empty, the dialog stayed open; once "a" is loaded, this call closes it.
    closeWhenRecognised();
}

void AssignSwitchDialog::takeInEvent(const app::EventManagementState& state)
{
    // The helper works on m_pressed itself, and a false result ends the handling of this state.
    if (!followButtonPress(state, m_pressed))
        return;
    closeWhenRecognised();
}

void AssignSwitchDialog::closeWhenRecognised()
{
    // No press and several presses both leave the dialog open. With "a" and "b" held the size is
    // 2; once "b" is taken out of the set it is 1, and the dialog closes with "a".
    if (m_closing || m_pressed.size() != 1)
        return;
    // The pressed id may belong to a device that is not loaded yet or is no push-button, and then
    // the dialog goes on waiting.
    const auto found = m_switches.find(*m_pressed.begin());
    if (found == m_switches.end())
        return;
    // The flag is set before the callback and the pop, since more states can arrive before the
    // dialog is destroyed and must not report a second push-button.
    m_closing = true;
    // The callback runs before the pop so that the result is already stored when show resumes.
    if (m_onRecognised)
        m_onRecognised(found->second);
    OmOverlayLayer::pop(this, QVariant(true));
}

// Builds the whole content anew and swaps it for the previous one; m_content is null on the first
// call. Child widgets of an earlier rendering must not be kept, because they go with it.
void AssignSwitchDialog::render()
{
    const auto& texts = ContextExtensions::l10n(this);
    // None or one pressed gives the normal request, two or more the error texts and the red dots.
    const bool tooMany = m_pressed.size() >= 2;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(picture(tooMany), 0, Qt::AlignHCenter);
    column->addWidget(VSpace::xl());
    const bool phone = OmResponsive::isPhone(this);
    auto* title = new OmLabel(tooMany ? texts.input_overview_page_assign_dialog_error_title()
                                      : texts.input_overview_page_assign_dialog_title(),
        phone ? OmTextExtension::sectionTitleText : OmTextExtension::infoTileTitleText);
    title->setObjectName(QStringLiteral("AssignSwitchDialogTitle"));
    title->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(VSpace::sm());
    auto* text = new OmLabel(tooMany ? texts.input_overview_page_assign_dialog_error_text()
                                     : texts.input_overview_page_assign_dialog_text(),
        OmTextExtension::bodyText);
    text->setObjectName(QStringLiteral("AssignSwitchDialogText"));
    text->setWordWrap(true);
    column->addWidget(text);
    column->addWidget(VSpace::xl());
    swapWidget(*m_column, m_content, content);
}

// The picture with its dots: one green dot below left of it, or a red one there and another at its right.
QWidget* AssignSwitchDialog::picture(bool tooMany) const
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("AssignSwitchDialogPicture"));
    // With a picture of 150 and a reach of 50 the box is 250 wide and 200 high: room on both sides
    // and below, but none above.
    box->setFixedSize(pictureSize + 2 * dotReach, pictureSize + dotReach);
    auto* image = new InputDevicePicture(pushButtonPicture, pictureSize, box);
    image->move(dotReach, 0);
    const auto tone = tooMany ? PulsingDot::Tone::red : PulsingDot::Tone::green;
    auto* first = new PulsingDot(tone, pictureSize, box);
    // The first dot sits at (0, 50) and the second at (100, 0). For squares of 150 these are the
    // bottom left and top right corners of the 250 by 200 box.
    first->move(0, dotReach);
    if (tooMany) {
        auto* second = new PulsingDot(tone, pictureSize, box);
        second->move(2 * dotReach, 0);
    }
    return box;
}

// Only the rounded shape is filled, so the corners outside it are left unpainted. The colour is
// read from the theme at each paint.
void AssignSwitchDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 20, 20);
    painter.fillPath(shape, currentTheme().scheme(SchemeColor::background));
}

} // namespace ui
