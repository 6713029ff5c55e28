/*
 * Shows a device's inputs as a list and keeps it in step with three sources: the assignment holder
 * for inputs and selection, the physical devices for the description, and the live events for
 * presses. Nothing but an empty layout exists until the page first gains focus; then build() makes
 * the widgets, starts watching and asks for the inputs. States and events update the members, from
 * which renderTitle() and renderList() draw. Taps go to the assignment holder, and the new
 * selection comes back as a state. Showing and hiding the page joins and leaves the event holder's
 * listeners.
 */
#include "presentation/quorvane_session/input_management/input_details_page/input_details_page.h"

#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/input_management/input_assignment_cubit.h"
#include "application/light_management/input_management/input_assignment_failure.h"
#include "application/light_management/input_management/input_assignment_loading.h"
#include "application/light_management/input_management/input_assignment_success.h"
#include "domain/light_management/events/switch_state_updated.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/button_press.h"
#include "presentation/quorvane_session/input_management/common/input_failure_snack_bar.h"
#include "presentation/quorvane_session/input_management/common/input_product_description.h"
#include "presentation/quorvane_session/input_management/common/inputs_presentation.h"
#include "presentation/quorvane_session/input_management/input_details_page/change_user_description_dialog.h"
#include "presentation/quorvane_session/input_management/input_details_page/input_configuration.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/quorvane_session/root_page/om_split_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/input_settings_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/om_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace ui {
namespace {

using namespace std::chrono_literals;

// Whatever is neither a push-button nor a light sensor gets the presence icon.
AppIcons iconOf(const domain::LogicalDeviceValue& input)
{
    if (input.is<domain::BasicSwitch>())
        return AppIcons::button;
    return input.is<domain::LightSensor>() ? AppIcons::weatherCloud : AppIcons::presence;
}

} // namespace

InputDetailsPage::InputDetailsPage(domain::PhysicalDeviceValue device,
    std::shared_ptr<app::EventManagementCubit> events, std::optional<domain::BasicSwitch> selectedDevice,
    QWidget* parent)
    : QWidget(parent)
    , m_device(std::move(device))
    , m_events(std::move(events))
    , m_routeSelection(std::move(selectedDevice))
{
    setObjectName(QStringLiteral("InputDetailsPage"));
    if (m_routeSelection)
        m_selected = domain::LogicalDeviceValue(*m_routeSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Needed beside hideEvent(): once this destructor has finished, a hide during the destruction of
// the base class no longer reaches the override. The page would then stay registered with the
// event holder.
InputDetailsPage::~InputDetailsPage()
{
    leaveEventsLater();
}

QList<domain::LogicalDeviceValue> InputDetailsPage::sortedInputs(QList<domain::LogicalDeviceValue> inputs)
{
    // Two push-buttons with the same name are ordered by id, so they do not change places between
    // readings. Among sensors just the light sensor is moved forward: presence, light becomes
    // light, presence. The sort is stable, so other sensors keep the order they came in.
    std::ranges::stable_sort(
        inputs, [](const domain::LogicalDeviceValue& a, const domain::LogicalDeviceValue& b) {
            if (a.is<domain::BasicSwitch>() && b.is<domain::BasicSwitch>()) {
                const int byName = a->name().compareTo(b->name());
                return byName != 0 ? byName < 0 : a->id() < b->id();
            }
            return a.is<domain::LightSensor>() && !b.is<domain::LightSensor>();
        });
    return inputs;
}

void InputDetailsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Counted up on showing as well as on hiding, so that a pending leave can tell that something
    // has happened since it was started.
    ++m_visibility;
    if (m_events)
        m_events->addListener(m_listenerKey.get());
}

void InputDetailsPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    leaveEventsLater();
}

// 500 ms after the page has gone (or been disposed) it ends its part in the live events, unless it was
// shown again meanwhile.
void InputDetailsPage::leaveEventsLater()
{
    if (!m_events || m_events->isClosed())
        return;
    // Remembers which hiding this timer belongs to. Shown gives 1 and hidden gives 2, so the timer
    // holds 2. If the page is shown (3) and hidden again (4) within the 500 ms, the first timer
    // finds 4 instead of 2 and does nothing, and the second one, holding 4, ends the listening.
    const int hiddenAs = ++m_visibility;
    const QPointer self(this);
    const auto events = m_events;
    const auto key = m_listenerKey;
    // The timer is bound to the application and not to the page, so it also fires after the page
    // was destroyed. The holder and the key are captured as shared pointers for the same reason,
    // and a null self counts as not shown again.
    foundation::TimeSource::singleShot(500ms, qApp, [self, hiddenAs, events, key] {
        const bool shownAgain = self && (self->m_visibility != hiddenAs || self->isVisible());
        if (!shownAgain && !events->isClosed())
            foundation::fireAndForget(
                events->removeListener(key.get()), QStringLiteral("input details left"));
    });
}

void InputDetailsPage::pageFocusGained()
{
    // Focus can come back many times, for instance from the settings page, but the widgets and
    // watches are made once.
    if (!m_built)
        build();
    // The exchange clears the flag at the first focus whatever the other conditions say. On a
    // phone, a push-button given by the route thus opens its settings once, and returning from
    // there does not open them again.
    if (std::exchange(m_firstFocus, false) && m_phone && m_routeSelection)
        openSettings(domain::LogicalDeviceValue(*m_routeSelection));
}

void InputDetailsPage::pageFocusLost() { }

void InputDetailsPage::build()
{
    m_built = true;
    m_phone = OmResponsive::isPhone(this);
    // The holders are read before the app bar is built, because building it ends in renderTitle(),
    // which looks in the physical devices for the description.
    m_assignment = HolderProvider::read<app::InputAssignmentCubit>(*this);
    m_physical = HolderProvider::read<app::GetPhysicalDevicesCubit>(*this);
    auto* listSide = new QWidget(this);
    listSide->setObjectName(QStringLiteral("InputDetailsNavigationPage"));
    auto* column = new QVBoxLayout(listSide);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    InputsPresentation presentation(ContextExtensions::l10n(this));
    QWidget* picture = presentation.detailsPageImageForDevice(*m_device, *this);
    column->addWidget(picture, 0, m_phone ? Qt::AlignHCenter : Qt::AlignLeft);
    column->addWidget(new VSpace(Insets::lg()));
    m_listContent = new QWidget;
    // This layout must exist before the assignment holder is watched, since follow() ends in
    // renderList(), which adds to it.
    m_list = new QVBoxLayout(m_listContent);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    column->addWidget(m_listContent);
    column->addStretch(1);
    auto* appBar = qobject_cast<OmAppBar*>(buildAppBar());
    if (m_phone) {
        OmPageContainer::Options options;
        options.appBar = appBar;
        options.body = new OmPlainScrollArea(listSide);
        options.scaffoldKey = QStringLiteral("InputDetailsContainer");
        layout()->addWidget(new OmPageContainer(std::move(options)));
    } else {
        // The split frame gives each pane the height it asks for: the list its whole length, the
        // configuration the page's height, in which its outputs scroll.
        auto* configuration = new InputConfiguration(this);
        configuration->setMinimumHeight(400);
        layout()->addWidget(new OmSplitPageContainer(appBar, listSide, configuration));
    }
    // On wide windows the configuration pane watches the same holder on its own, so the page does
    // not have to pass states on to it.
    HolderProvider::watch<app::InputAssignmentCubit>(
        *this, [this](const app::UpdateStatePtr<domain::Group>& state) { follow(state); });
    HolderProvider::watch<app::GetPhysicalDevicesCubit>(*this, [this](const auto&) { renderTitle(); });
    if (m_events)
        new detail::WatchingSubscription(*this,
            m_events->stream().listen(
                [this](const app::EventManagementState& state) { takeInEvent(state); }));
    std::optional<domain::LogicalDeviceValue> selected;
    if (m_routeSelection)
        selected = domain::LogicalDeviceValue(*m_routeSelection);
    // Requested after the watches are in place, so the loading and result states of this reading
    // reach follow(). Without a push-button from the route no input is asked for, and the
    // selection is the one the success state names.
    foundation::fireAndForget(
        m_assignment->loadInputs(*m_device, selected), QStringLiteral("inputs of the device"));
}

QWidget* InputDetailsPage::buildAppBar()
{
    const bool switchDevice = m_device->deviceType() == domain::DeviceType::basicSwitch;
    // The subtitle's place is held from the start; it shows once the device has a description.
    m_title = new OmAppBarTitle(InputProductDescription::getProductDescriptionForUI(
                                    ContextExtensions::l10n(this), &*m_device, switchDevice),
        QStringLiteral(" "));
    auto* menu = new OmAppBarActionButton(QString(), AppIcons::cog, [this] { openMenu(); });
    m_menuAction = menu;
    OmAppBar::Options options;
    options.showBackButton = true;
    options.onBack = [this] {
        if (RouterView* router = RouterView::around(*this))
            router->pop();
    };
    options.titleWidget = m_title;
    options.actions = { menu };
    auto* appBar = new OmAppBar(std::move(options));
    appBar->setObjectName(QStringLiteral("InputDetailsAppBar"));
    renderTitle();
    return appBar;
}

// The description is taken from the loaded device list and not from the page's own copy of the
// device, so a new one appears when that list changes. All three sets are searched by id. If the
// list is not loaded, or the device is missing or has no description, the subtitle is empty and
// hidden.
void InputDetailsPage::renderTitle()
{
    QString subtitle;
    if (const auto* loaded
        = m_physical ? std::get_if<app::GetPhysicalDevicesLoaded>(&m_physical->state()) : nullptr) {
        for (const domain::PhysicalDeviceSet* set :
            { &loaded->lights, &loaded->sensors, &loaded->switches }) {
            for (const domain::PhysicalDeviceValue& held : *set) {
                if (held->id() == m_device->id())
                    subtitle = held->userDescription().value_or(QString());
            }
        }
    }
    m_title->subtitleLabel()->setText(subtitle);
    m_title->subtitleLabel()->setVisible(!subtitle.isEmpty());
    // Depends on the selection, which is why follow() calls this method too and not just the watch
    // on the device list.
    m_menuAction->setVisible(m_selected && !m_selected->is<domain::BasicSwitch>());
}

void InputDetailsPage::follow(const app::UpdateStatePtr<domain::Group>& state)
{
    if (const auto* success = dynamic_cast<const app::InputAssignmentSuccess*>(state.get())) {
        m_loading = false;
        m_rereading = false;
        m_inputsRead = true;
        m_inputs = sortedInputs(success->devices());
        m_selected = success->selectedDevice();
        QList<domain::LogicalDeviceValue> unsubscribed;
        for (const domain::LogicalDeviceValue& input : m_inputs) {
            if (const auto* button = input.as<domain::BasicSwitch>()) {
                // Just the push-buttons not yet subscribed are collected, so a further reading of
                // the inputs does not subscribe the same ones again.
                if (m_events && !m_events->subscribedIds().contains(input->id()))
                    unsubscribed.append(input);
                // The state just read replaces what earlier events said about this button, in both
                // directions.
                if (isButtonHeld(button->buttonState()))
                    m_pressed.insert(input->id());
                else
                    m_pressed.remove(input->id());
            }
        }
        // The list can be filled only if the event holder exists, so a non-empty list also means
        // that the pointer is not null.
        if (!unsubscribed.isEmpty())
            foundation::fireAndForget(m_events->subscribe(unsubscribed), QStringLiteral("live push-buttons"));
    } else if (dynamic_cast<const app::InputAssignmentLoading*>(state.get())) {
        // The old inputs stay in the list while loading; tapped() ignores taps until the flag is
        // cleared.
        m_loading = true;
    } else if (const auto* failure = dynamic_cast<const app::InputAssignmentFailure*>(state.get())) {
        recoverFrom(*failure);
    } else {
        return;
    }
    renderTitle();
    renderList();
}

// The write may have ended halfway: the inputs are read again, so that the page shows what the controller
// holds. A failed reading of them is not read again, or an unreachable controller would be asked forever.
void InputDetailsPage::recoverFrom(const app::InputAssignmentFailure& failure)
{
    m_loading = false;
    showInputFailureSnackBar(this, failure.error());
    // Example: a write fails, the flag is set and the inputs are read again. If that reading fails
    // too, the flag is still set, so a message is shown and it ends here. A success in follow()
    // clears the flag, and the next failure may start a new reading.
    if (m_rereading)
        return;
    // Set before the call, so that a failure reported while the call is still starting already
    // finds it.
    m_rereading = true;
    foundation::fireAndForget(
        m_assignment->loadInputs(*m_device, m_selected), QStringLiteral("inputs of the device"));
}

void InputDetailsPage::takeInEvent(const app::EventManagementState& state)
{
    // The pressed set is handed over to be brought up to date, and the list is redrawn only if the
    // function reports true. Other events cost no rebuild.
    if (!followButtonPress(state, m_pressed))
        return;
    renderList();
}

void InputDetailsPage::renderList()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Before the first success, or while a reading runs, an empty list is not reported as an
    // error; the column then holds a single divider.
    if (m_inputs.isEmpty() && !m_loading && m_inputsRead) {
        const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
        auto* tile
            = new OmInfoTile(texts.simple_text_constant_error(), texts.input_details_page_empty_input_text());
        tile->setObjectName(QStringLiteral("NoInputFunctionsTile"));
        column->addWidget(tile);
    } else {
        column->addWidget(new OmDivider);
        // A divider follows every entry and one stands above the first, so two inputs give three
        // dividers.
        for (qsizetype index = 0; index < m_inputs.size(); ++index) {
            column->addWidget(entry(index, m_inputs[index]));
            column->addWidget(new OmDivider);
        }
    }
    m_list->addWidget(content);
    // The old entries may be running the tap that led here.
    if (m_list->count() > 1) {
        // The new content was appended, so the old one is at index 0. It is hidden at once because
        // deleteLater() leaves it in existence until control is back in the event loop, and both
        // would be visible until then.
        QWidget* old = m_list->itemAt(0)->widget();
        m_list->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
}

QWidget* InputDetailsPage::entry(qsizetype index, const domain::LogicalDeviceValue& input)
{
    // No entry is marked on a phone, where the settings open as a page of their own instead of
    // beside the list.
    const bool selected = !m_phone && m_selected && (*m_selected)->id() == input->id();
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 12, 0, 12);
    line->setSpacing(0);
    auto* icon = new OmAppIcon(iconOf(input), 25);
    icon->setObjectName(QStringLiteral("DeviceIcon"));
    if (m_pressed.contains(input->id()))
        icon->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::highlight); });
    line->addWidget(icon);
    line->addWidget(new HSpace(Insets::lg()));
    InputsPresentation presentation(ContextExtensions::l10n(this));
    auto* name = new OmLabel(presentation.createInputDeviceName(*input),
        selected ? OmTextExtension::listEntryTitleText : OmTextExtension::listEntryText);
    name->setObjectName(QStringLiteral("DeviceInstanceText"));
    line->addWidget(name, 1);
    if (selected) {
        auto* arrow = new OmAppIcon(AppIcons::arrowRight, 20);
        arrow->setObjectName(QStringLiteral("NavigationIcon"));
        line->addWidget(arrow);
    }
    // The 24 are the upper and lower margins of 12 each, which leaves 30 for the icon and the
    // text.
    row->setFixedHeight(30 + 24);
    const QPointer self(this);
    // The input is captured by value, because m_inputs may be replaced by a new state while this
    // entry still exists.
    auto* well = new OmInkWell(row, [self, input] {
        if (self)
            self->tapped(input);
    });
    well->setObjectName(QStringLiteral("inputDeviceEntry_") + QString::number(index));
    return well;
}

void InputDetailsPage::tapped(const domain::LogicalDeviceValue& input)
{
    // While a reading or a change runs, the list may show inputs that are about to be replaced, so
    // a tap has no effect.
    if (m_loading)
        return;
    // The selection is not stored here: m_selected changes when the holder's success state arrives
    // in follow(). On a phone the settings page is pushed right away, without waiting for that.
    foundation::fireAndForget(m_assignment->selectInput(input->id()), QStringLiteral("selecting an input"));
    if (m_phone)
        openSettings(input);
}

void InputDetailsPage::openSettings(const domain::LogicalDeviceValue& input)
{
    // The route holds the input through a pointer that shares the value's ownership.
    const auto holder = std::make_shared<const domain::LogicalDeviceValue>(input);
    // Points at the device inside the copy but counts references on the copy, so releasing the
    // last pointer deletes the copy and with it the device.
    const std::shared_ptr<const domain::LogicalDevice> shared(holder, &**holder);
    if (RouterView* router = RouterView::around(*this))
        router->push(
            PageRouteInfo(routes::inputSettings, std::make_shared<const InputSettingsRouteArgs>(shared)));
}

void InputDetailsPage::openMenu()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    const QPointer self(this);
    // The entry gets its own copy of the device, and the page is checked when the entry is chosen,
    // since the menu runs on after this method has returned and the page may be gone by then.
    const domain::PhysicalDeviceValue device = m_device;
    QList<OmContextMenuEntryInformation> entries { { QStringLiteral("ChangeUserDescriptionButton"),
        texts.simple_text_constant_rename(), AppIcons::pencilWrite, [self, device] {
            if (self)
                foundation::fireAndForget(
                    ChangeUserDescriptionDialog::show(self, device), QStringLiteral("description"));
        } } };
    foundation::fireAndForget(
        OmContextMenu::right(this, { { texts.simple_text_constant_settings(), entries } }));
}

} // namespace ui
