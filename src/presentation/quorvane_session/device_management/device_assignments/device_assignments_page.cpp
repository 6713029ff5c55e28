/*
 * Builds and drives the page on which the devices of a DALI line are assigned to rooms. The first
 * focus builds the frame, and a timer turn later buildBody() creates the sections and follow()
 * starts reading the line and watching the state. From then on a change of the assignments passes
 * through render() to the line section, the info tile, the device tiles and the floor, while a
 * filter change reaches the floor alone. m_blinking remembers the selection last told to
 * m_identify, from which followSelection() works out what has to stop. Without page focus nothing
 * is rendered.
 */
#include "presentation/quorvane_session/device_management/device_assignments/device_assignments_page.h"

#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_cubit.h"
#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/device_assignments/assignment_floor_plan_view.h"
#include "presentation/quorvane_session/device_management/device_assignments/assignment_line_section.h"
#include "presentation/quorvane_session/device_management/device_assignments/assignment_tasks.h"
#include "presentation/quorvane_session/device_management/device_assignments/device_assignment_info_tile.h"
#include "presentation/quorvane_session/device_management/device_assignments/device_interface_side_sheet.h"
#include "presentation/quorvane_session/device_management/device_assignments/device_tiles_view.h"
#include "presentation/quorvane_session/device_management/device_assignments/devices_of_room_section.h"
#include "presentation/quorvane_session/device_management/device_assignments/floor_display_switcher.h"
#include "presentation/quorvane_session/device_management/device_assignments/logical_rooms_view.h"
#include "presentation/quorvane_session/device_management/widgets/interface_control_bottom_sheet.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/autoplay/om_autoplay_buttons.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_separated_sections.h"
#include "presentation/utils/om_widgets/side_sheet_handler.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/args/device_assignments_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QEvent>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace ui {
namespace {

// The body comes a timer turn after the page first shows: with the push, the page's build and the first
// paint of the window it made one long turn.
constexpr std::chrono::milliseconds bodyPause(1);

// The line as the session's list knows it now, else as the page last read it.
domain::DeviceInterface currentLine(
    const app::GetDeviceInterfaceState& state, const domain::DeviceInterface& own)
{
    // In a state other than loaded there are no rows to search, and the page's own copy is
    // returned.
    if (const auto* loaded = std::get_if<app::GetDeviceInterfaceLoaded>(&state)) {
        // The used lines are searched before the available ones, and the first row with the same
        // id wins.
        for (const auto* rows : { &loaded->usedInterfaceStates, &loaded->availableInterfaceStates }) {
            for (const app::DeviceInterfaceState& row : *rows) {
                if (row.deviceInterface.id() == own.id())
                    return row.deviceInterface;
            }
        }
    }
    return own;
}

// A physical device identifies through its first logical device.
bool identifiesAmong(const domain::PhysicalDeviceValue& device, const QSet<QString>& logicalIds)
{
    // The emptiness check has to come first, because begin() of an empty container must not be
    // dereferenced.
    return !device->logicalDeviceIds().isEmpty() && logicalIds.contains(*device->logicalDeviceIds().begin());
}

// The devices outside the selection that blink: those of the selection followed last, and those of the line
// that the plan or a sheet started. A device that never blinked is not told to stop: on a large line that
// would be a request for each of its devices whenever the page opens.
QList<domain::PhysicalDeviceValue> blinkingOthersOf(const app::DeviceAssignmentsState& state,
    const std::optional<domain::PhysicalDeviceSet>& followed,
    const app::IdentifyDevicesCubit::Devices& running)
{
    // Ids go into a set so that the check of each device of the line is one lookup instead of a
    // walk through all running devices.
    QSet<QString> runningIds;
    for (const domain::LogicalDeviceValue& device : running)
        runningIds.insert(device->id());
    QList<domain::PhysicalDeviceValue> others;
    // Keeps the result free of selected devices and of duplicates. If A and B were followed and B
    // and C are selected now, only A is added from the old selection; if A is also found running
    // below, it is not added again.
    const auto add = [&](const domain::PhysicalDeviceValue& device) {
        if (!state.selectedDevices.contains(device) && !others.contains(device))
            others.append(device);
    };
    // Empty on the first call and after the page regained focus. Then only devices that are
    // running count as others.
    if (followed) {
        for (const domain::PhysicalDeviceValue& device : *followed)
            add(device);
    }
    for (const domain::PhysicalDeviceSet* devices :
        { &state.assignedDevices, &state.lights, &state.sensors, &state.switches }) {
        for (const domain::PhysicalDeviceValue& device : *devices) {
            if (identifiesAmong(device, runningIds))
                add(device);
        }
    }
    return others;
}

} // namespace

// Fetches the two cubits the page itself provides and keeps the route's arguments for follow().
// The widgets wait for the first focus.
DeviceAssignmentsPage::DeviceAssignmentsPage(
    foundation::ServiceLocator& registry, const DeviceAssignmentsRouteArgs& args, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
    , m_assignments(registry.get<app::DeviceAssignmentsCubit>())
    , m_events(registry.get<app::EventManagementCubit>())
    , m_lineSelected(args.deviceInterfaceSelected())
    , m_lineId(args.deviceInterfaceId())
{
    setObjectName(QStringLiteral("DeviceAssignmentsPage"));
    HolderProvider::provide(*this, m_assignments);
    HolderProvider::provide(*this, m_events);
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void DeviceAssignmentsPage::pageFocusGained()
{
    // The session's holders are reached through the window, so the page is built once it stands in it.
    if (!m_built) {
        build();
        return;
    }
    // Shown again: the selection blinks again and the push-buttons are followed again.
    m_blinking.reset();
    // The focus can come back before the timer in build() has run. There are no sections to render
    // then, and follow() takes care of the first render.
    if (m_sections)
        render(m_assignments->state());
}

// Stops the blinking and the live events while the page is out of sight; pageFocusGained() brings
// them back through render(). Before the build m_identify is still null, so there is nothing to
// stop.
void DeviceAssignmentsPage::pageFocusLost()
{
    if (!m_built)
        return;
    foundation::fireAndForget(
        m_identify->stopIdentifyAllActiveDevices(), QStringLiteral("device assignment"));
    foundation::fireAndForget(unsubscribeAllOf(m_events), QStringLiteral("device assignment events"));
}

void DeviceAssignmentsPage::build()
{
    m_built = true;
    // These four come from providers around the page, unlike m_assignments and m_events, which the
    // constructor takes from the registry. They have to be read before buildBody() hands some of
    // them on.
    m_filter = HolderProvider::read<app::StructureFilterCubit>(*this);
    m_identify = HolderProvider::read<app::IdentifyDevicesCubit>(*this);
    m_interfaces = HolderProvider::read<app::GetDeviceInterfaceCubit>(*this);
    m_management = HolderProvider::read<app::DeviceInterfaceManagementBloc>(*this);
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);

    OmAppBar::Options bar;
    bar.showBackButton = true;
    bar.onBack = [this] {
        // The router is looked up at the moment of the tap, and without one the button does
        // nothing.
        if (RouterView* router = RouterView::around(*this))
            router->pop();
    };
    bar.title = texts.simple_text_constant_device_assignment();
    bar.actions = { new OmAppBarActionButton(texts.simple_text_constant_filter(), AppIcons::structure,
        [this] { SideSheetHandler::openStructureFilter(this, false, true); }) };
    OmPageContainer::Options options;
    options.appBar = new OmAppBar(std::move(bar));
    m_body = new QWidget;
    new QVBoxLayout(m_body);
    m_body->layout()->setContentsMargins(0, 0, 0, 0);
    options.body = m_body;
    options.scaffoldKey = QStringLiteral("DeviceAssignments");
    layout()->addWidget(new OmPageContainer(std::move(options)));
    // The page is the timer's context object, so the call is dropped if the page is destroyed
    // first. The body must be built before follow(), because render() uses the widgets created
    // there.
    QTimer::singleShot(bodyPause, Qt::PreciseTimer, this, [this] {
        buildBody();
        follow();
    });
}

// Creates the sections and connects their callbacks. Those that start a coroutine on the page
// carry the QPointer, since the page can be destroyed while a sheet or write is pending; the
// direct ones use this or a shared cubit.
void DeviceAssignmentsPage::buildBody()
{
    const QPointer self(this);
    auto* floorPlan = new AssignmentFloorPlanView({ .assignments = m_assignments,
        .identify = m_identify,
        .clearDeviceSelection = [this] { clearDeviceSelection(); } });
    auto* rooms = new LogicalRoomsView(
        m_registry,
        [self](const domain::Room& room) {
            foundation::fireAndForget(assignToRoom(self, room.id()), QStringLiteral("room assignment"));
        },
        [self](const domain::Room& room) {
            foundation::fireAndForget(DevicesOfRoomSection::open(self, room, self->m_identify),
                QStringLiteral("devices of a room"));
        });
    m_floor = new FloorDisplaySwitcher(floorPlan, rooms);
    m_line = new AssignmentLineSection(
        [self] { foundation::fireAndForget(chooseLine(self), QStringLiteral("DALI line choice")); },
        [this] { openControl(); });
    m_info = new DeviceAssignmentInfoTile(
        [self] { foundation::fireAndForget(chooseLine(self), QStringLiteral("DALI line choice")); });
    m_devices = new DeviceTilesView(
        m_events, [assignments = m_assignments](const domain::PhysicalDeviceValue& device) {
            assignments->selectPhysicalDevice(device);
        });
    auto* devicesContent = new QWidget;
    auto* devicesColumn = new QVBoxLayout(devicesContent);
    const int margin = static_cast<int>(Insets::lg());
    devicesColumn->setContentsMargins(margin, 0, margin, margin);
    devicesColumn->addWidget(m_info);
    devicesColumn->addWidget(m_devices);
    devicesColumn->addStretch(1);
    auto* devicesSection = new OmPlainScrollArea(devicesContent);
    devicesSection->setObjectName(QStringLiteral("AssignmentDevicesSection"));

    m_sections = new OmSeparatedSections(m_floor, m_line, devicesSection, 70);
    m_body->layout()->addWidget(m_sections);
    // The buttons are a child of m_body but in no layout, as they float above the sections.
    // placeAutoplayButtons() therefore positions them by hand.
    m_autoplay = new OmAutoplayButtons(
        false, [assignments = m_assignments] { assignments->setAutoplay(true); },
        [assignments = m_assignments] { assignments->updateAutoplayIndex(app::AutoplayUpdateIndex::prev); },
        [assignments = m_assignments] { assignments->setAutoplay(false); },
        [assignments = m_assignments] { assignments->updateAutoplayIndex(app::AutoplayUpdateIndex::next); },
        m_body);
    m_autoplay->setObjectName(QStringLiteral("AssignmentAutoplayButtons"));
    m_autoplay->hide();
    // The body's resize events reach the page through eventFilter(), which moves the buttons along
    // with the corner.
    m_body->installEventFilter(this);
}

// The line's read starts with the body: started with the page, its timer came due in the body's turn.
void DeviceAssignmentsPage::follow()
{
    // A QCoro task runs at once up to its first suspension, so the read is already under way when
    // the watches are registered.
    foundation::fireAndForget(
        m_assignments->init(m_lineSelected, m_lineId), QStringLiteral("device assignment start"));
    // A filter change does not touch the line or its devices, so the floor alone is rendered
    // again.
    HolderProvider::watch<app::StructureFilterCubit>(
        *this, [this](const app::StructureFilterState&) { renderFloor(); });
    HolderProvider::watch<app::DeviceAssignmentsCubit>(
        *this, [this](const app::DeviceAssignmentsState& state) { render(state); });
}

bool DeviceAssignmentsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeAutoplayButtons();
    // The event is observed and not consumed, so the body still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Bottom right over the sections; the floor area takes more of a landscape window.
void DeviceAssignmentsPage::placeAutoplayButtons()
{
    const QSizeF window = OmResponsive::screenSize(this);
    // The first and the third item of the column share 100 parts: a window of 1200 by 800 gives 70
    // to 30, one of 800 by 1200 gives 60 to 40. A square window counts as portrait.
    const int top = window.width() > window.height() ? 70 : 60;
    // The cast is unchecked, so the sections must keep a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(m_sections->layout());
    column->setStretch(0, top);
    column->setStretch(2, 100 - top);
    // No layout sizes the buttons, so they take their size hint first; the position below depends
    // on it. With a body 1000 wide, buttons 200 wide and a margin of 20, the left edge lies at
    // 780.
    m_autoplay->adjustSize();
    const int margin = static_cast<int>(Insets::lg());
    m_autoplay->move(
        m_body->width() - m_autoplay->width() - margin, m_body->height() - m_autoplay->height() - margin);
    // Keeps the buttons above the sections they overlap.
    m_autoplay->raise();
}

// Out of sight the page builds nothing: a filter or structure changed on another tab would build a tile for
// each room of the floor for nobody, and every later picture of the window would lay them out. Regaining the
// focus renders the state of then.
void DeviceAssignmentsPage::render(const app::DeviceAssignmentsState& state)
{
    if (!hasPageFocus())
        return;
    followSelection(state);
    m_line->render(state.selectedDeviceInterface, state.deviceInterfacesCount);
    const DeviceAssignmentInfoTile::Type type = DeviceAssignmentInfoTile::typeOf(state);
    m_info->render(type, state.deviceInterfacesCount);
    // Device tiles and info tile exclude each other. While a line is being read both are hidden.
    m_devices->setVisible(type == DeviceAssignmentInfoTile::Type::noInfoTile);
    if (type == DeviceAssignmentInfoTile::Type::noInfoTile) {
        m_devices->render({ .lights = state.lights,
            .sensors = state.sensors,
            .switches = state.switches,
            .logicalLights = state.logicalLights,
            .selected = state.selectedDevices,
            .logicalSwitches = state.logicalSwitches });
    }
    // Stepping through devices needs a chosen line with physical devices in it.
    m_autoplay->setVisible(state.selectedDeviceInterface && state.hasPhysicalDevices());
    m_autoplay->setActive(state.autoplayActive);
    placeAutoplayButtons();
    renderFloor();
}

void DeviceAssignmentsPage::renderFloor()
{
    // render() has checked this already, but the filter watch calls this method directly.
    if (!hasPageFocus())
        return;
    m_floor->render(
        m_filter->state(), m_filter->showingFloorPlan(), !m_assignments->state().selectedDevices.isEmpty());
}

// Exactly the selected devices of the line blink; a new selection is told once.
void DeviceAssignmentsPage::followSelection(const app::DeviceAssignmentsState& state)
{
    // An empty m_blinking equals no selection, not even one without devices. After the reset in
    // pageFocusGained() the current selection is therefore told again, while other renders with an
    // unchanged selection end here.
    if (m_blinking == state.selectedDevices)
        return;
    // Worked out before m_blinking is overwritten, because the previous selection is needed to
    // find the devices that drop out.
    QList<domain::PhysicalDeviceValue> others
        = blinkingOthersOf(state, m_blinking, m_identify->identifyingDevices());
    m_blinking = state.selectedDevices;
    foundation::fireAndForget(m_identify->identifyPhysicalDevices(state.selectedDevices, std::move(others)),
        QStringLiteral("device assignment identification"));
}

void DeviceAssignmentsPage::clearDeviceSelection()
{
    m_assignments->clearDeviceSelection();
    // If the watch has already rendered the cleared state, m_blinking equals the selection and
    // this call returns at once.
    followSelection(m_assignments->state());
}

// Opens the control sheet for the chosen line. currentLine() swaps the page's copy for the row of
// the session's list with the same id, so the sheet starts from the newer data when there is any.
void DeviceAssignmentsPage::openControl()
{
    const auto& line = m_assignments->state().selectedDeviceInterface;
    if (!line)
        return;
    foundation::fireAndForget(
        InterfaceControlBottomSheet::open(this, currentLine(m_interfaces->state(), *line), m_management),
        QStringLiteral("DALI line control"));
}

QCoro::Task<> DeviceAssignmentsPage::chooseLine(QPointer<DeviceAssignmentsPage> self)
{
    auto choosing = DeviceInterfaceSideSheet::choose(self);
    const std::optional<QString> lineId = co_await std::move(choosing);
    // Without an id nothing was chosen, and the present line and its blinking stay as they are.
    if (!self || !lineId)
        co_return;
    // The blinking devices belong to the line being left, so they are told to stop before the
    // other one is selected.
    foundation::fireAndForget(
        self->m_identify->stopIdentifyAllActiveDevices(), QStringLiteral("DALI line choice"));
    // A shared pointer of its own keeps the cubit alive until the selection ends, even if the page
    // is destroyed meanwhile.
    const auto assignments = self->m_assignments;
    auto selecting = assignments->selectDeviceInterface(*lineId);
    co_await std::move(selecting);
}

// Passes the tapped room to the assignments cubit and shows a failure while the page still exists.
// The page must be alive at the call, as m_assignments is read through it before the first
// suspension; afterwards only showingFailure() looks at the pointer.
QCoro::Task<> DeviceAssignmentsPage::assignToRoom(QPointer<DeviceAssignmentsPage> self, QString roomId)
{
    auto assigning = showingFailure(self, self->m_assignments->onTapped(domain::StructureType::room, roomId));
    co_await std::move(assigning);
}

} // namespace ui
