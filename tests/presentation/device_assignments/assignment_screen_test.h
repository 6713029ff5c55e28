#pragma once

#include "application/floor_plan/floor_plan_renderer_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "presentation/device_management/devices_screen_test.h"
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "presentation/quorvane_session/device_management/device_assignments/device_assignments_page.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/device_assignments_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "support/controller/demo_assignments.h"
#include "support/controller/simulated_event_socket.h"
#include "support/run_task.h"

#include <QLineEdit>

namespace test {

// The assignment page of an apex controller with two DALI lines in use, over the simulated controller.
class AssignmentScreenTest : public DevicesScreenTest
{
protected:
    using Json = ResourceStore::Json;

    static inline const QString north = QStringLiteral("eth_00ab12345601_9001");
    static inline const QString south = QStringLiteral("eth_00ab12345602_9001");

    void SetUp() override
    {
        DevicesScreenTest::SetUp();
        presentAs(apex ? Persona::apexSuperuser() : Persona::wifiSuperuser());
        if (apex)
            installAssignmentDemo(*controller);
        events = std::make_unique<SimulatedEventSocket>(
            QHostAddress(controller->host()), TestCertificate::primary(), 1234);
    }

    // Requests still on their way when the test ends would resume into the registry the test takes down
    // (the event manager's subscriptions): the test ends once the controller has heard nothing for a while.
    void TearDown() override
    {
        waitForQuiet();
        DevicesScreenTest::TearDown();
    }
    // Until the controller has heard nothing for a quarter second (at most three seconds).
    void waitForQuiet() { waitUntilQuiet(std::chrono::milliseconds(250), std::chrono::seconds(3)); }

    // Logs in and opens the page as the devices tab's line details do: for `line`.
    void openForLine(const QString& line)
    {
        showLines();
        push(std::make_shared<const ui::DeviceAssignmentsRouteArgs>(true, line));
    }
    // Logs in and shows the devices tab with the session's first floor plan.
    void showLines()
    {
        openDevicesTab();
        // The dashboard's preloading reads the buildings; an apex session then shows its first floor plan.
        ASSERT_TRUE(waitUntil([this] { return !filter()->state().hasNoRooms(); }, std::chrono::seconds(20)));
    }
    // Logs in and opens the page as the building tree does: `structureId` in the structure filter.
    void openForStructure(const QString& structureId)
    {
        logInToSessionRoot();
        tap(find(QStringLiteral("StructurePageIcon")));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("StructureOverviewPage")) != nullptr; }));
        ASSERT_TRUE(
            waitUntil([this] { return !registry.get<domain::BuildingRepository>()->state().isEmpty(); },
                std::chrono::seconds(20)));
        selectStructure(structureId);
        ASSERT_FALSE(filter()->state().hasNoRooms());
        push(std::make_shared<const ui::DeviceAssignmentsRouteArgs>(false));
    }
    void push(std::shared_ptr<const ui::DeviceAssignmentsRouteArgs> args)
    {
        pushAtOnce(std::move(args));
        ASSERT_TRUE(waitUntil([this] { return page() != nullptr; }));
        waitForQuiet();
    }
    // The push alone, without a turn of the event loop after it.
    void pushAtOnce(std::shared_ptr<const ui::DeviceAssignmentsRouteArgs> args)
    {
        QWidget* shown = find(QStringLiteral("DeviceInterfaceOverview"));
        if (!shown)
            shown = find(QStringLiteral("DeviceInterfaceDetails"));
        if (!shown)
            shown = find(QStringLiteral("StructureOverviewPage"));
        ASSERT_NE(shown, nullptr);
        ui::RouterView::around(*shown)->push(
            ui::PageRouteInfo(ui::routes::deviceAssignments, std::move(args)));
    }

    ui::DeviceAssignmentsPage* page() const
    {
        return find<ui::DeviceAssignmentsPage>(QStringLiteral("DeviceAssignmentsPage"));
    }
    std::shared_ptr<app::DeviceAssignmentsCubit> assignments() const
    {
        return ui::HolderProvider::read<app::DeviceAssignmentsCubit>(*page());
    }
    std::shared_ptr<app::StructureFilterCubit> filter() const
    {
        return ui::HolderProvider::read<app::StructureFilterCubit>(*sessionRoot());
    }
    // Waits until the list shows the line's devices.
    bool showsDevices(const QString& first = QStringLiteral("DeviceTile_")) const
    {
        return const_cast<AssignmentScreenTest*>(this)->waitUntil([this, first] {
            QWidget* view = find(QStringLiteral("DeviceTilesView"));
            return view && !tileNames(QStringLiteral("LightsSectionTiles")).filter(first).isEmpty();
        });
    }
    QWidget* deviceTile(const QString& physicalId) const
    {
        return find(QStringLiteral("DeviceTile_") + physicalId);
    }
    bool isSelected(const QString& physicalId) const
    {
        for (const domain::PhysicalDeviceValue& device : assignments()->state().selectedDevices) {
            if (device->id() == physicalId)
                return true;
        }
        return false;
    }
    // The physical device of the listed devices whose logical ids hold `logicalId`.
    QString physicalOf(const QString& logicalId) const
    {
        for (const domain::PhysicalDeviceValue& device : assignments()->state().devices()) {
            if (device->logicalDeviceIds().contains(logicalId))
                return device->id();
        }
        return {};
    }

    // A tap (or long press) of the plan on `ids`, as its hit test reports it.
    void pressPlan(const QStringList& ids, bool longPress = false,
        domain::StructureType type = domain::StructureType::devicePosition, QPointF origin = {})
    {
        auto* renderer = find<ui::FloorPlanRenderer>(QStringLiteral("floorPlanRenderer"));
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->cubit(), nullptr);
        app::FloorPlanRenderEvent event;
        event.structureType = type;
        event.ids = foundation::OrderedSet<QString>(ids);
        event.selectedIds = renderer->cubit()->state().selectedIds;
        event.origin = origin;
        event.isLongPress = longPress;
        renderer->cubit()->select(event);
        settle(200);
    }

    Json project() const
    {
        return controller->resources().get(QStringLiteral("rest/devices/structures/"))->at("projects").at(0);
    }
    // The device ids the controller stores for the position.
    QStringList storedDevices(const QString& positionId) const
    {
        const Json stored = project();
        for (const Json& floor : stored.at("floors"))
            for (const Json& room : floor.at("rooms"))
                for (const Json& position : room.at("devicePositions")) {
                    if (position["id"] == positionId.toStdString()) {
                        QStringList ids;
                        for (const Json& id : position["devices"])
                            ids.append(QString::fromStdString(id.get<std::string>()));
                        return ids;
                    }
                }
        return { QStringLiteral("<no position>") };
    }
    // The planned type of the position as the application holds it now.
    std::optional<domain::DeviceType> plannedType(const QString& positionId) const
    {
        const auto position = assignments()->findDevicePosition(positionId);
        return position ? std::optional(position->info().type()) : std::nullopt;
    }
    // The device ids the controller stores in the room, over all its positions.
    QStringList storedInRoom(const QString& roomId) const
    {
        QStringList ids;
        const Json stored = project();
        for (const Json& floor : stored.at("floors"))
            for (const Json& room : floor.at("rooms")) {
                if (room.at("id") != roomId.toStdString())
                    continue;
                for (const Json& position : room.at("devicePositions"))
                    for (const Json& id : position.at("devices"))
                        ids.append(QString::fromStdString(id.get<std::string>()));
            }
        return ids;
    }
    qsizetype positionsIn(const QString& roomId) const
    {
        const Json stored = project();
        for (const Json& floor : stored.at("floors"))
            for (const Json& room : floor.at("rooms")) {
                if (room.at("id") == roomId.toStdString())
                    return static_cast<qsizetype>(room.at("devicePositions").size());
            }
        return -1;
    }
    // Before the login: the position holds these devices.
    void storeInPosition(const QString& positionId, const QStringList& deviceIds)
    {
        const QString path = QStringLiteral("rest/devices/structures/");
        Json stored = *controller->resources().get(path);
        for (Json& floor : stored["projects"][0]["floors"])
            for (Json& room : floor["rooms"])
                for (Json& position : room["devicePositions"]) {
                    if (position["id"] != positionId.toStdString())
                        continue;
                    position["devices"] = Json::array();
                    for (const QString& id : deviceIds)
                        position["devices"].push_back(id.toStdString());
                }
        controller->resources().set(path, stored);
    }
    void selectStructure(const QString& id)
    {
        const auto selecting = runTask(filter()->selectStructure(id), std::chrono::seconds(10));
        ASSERT_TRUE(selecting.finished && !selecting.threw());
        settle(200);
    }
    // Picks option `index` of the open selection dialog and confirms it.
    void chooseOption(int index)
    {
        tap(find(QStringLiteral("SelectionOption_%1").arg(index)));
        tap(find(QStringLiteral("OmDialogConfirm")));
        settle();
    }
    QStringList visibleNames(const QString& name) const
    {
        QStringList shown;
        for (QWidget* widget : root().findChildren<QWidget*>(name)) {
            if (widget->isVisible())
                shown.append(widget->objectName());
        }
        return shown;
    }

    // "PUT rest/devices/lights/<id>/identify true|false" for each identify request since `mark`.
    QStringList identifications(qsizetype mark) const
    {
        QStringList shown;
        for (const QString& line : requestsLike(mark, QStringLiteral("PUT rest/devices/"))) {
            if (!line.contains(QStringLiteral("/identify ")))
                continue;
            shown.append(line.section(u' ', 1, 1).section(u'/', 2, -2)
                + (line.contains(QStringLiteral("\"identify\":true")) ? QStringLiteral(" on")
                                                                      : QStringLiteral(" off")));
        }
        return shown;
    }

    // The apex controller with two lines in use; else the demo's single serial line.
    bool apex = true;
    std::unique_ptr<SimulatedEventSocket> events;
};

} // namespace test
