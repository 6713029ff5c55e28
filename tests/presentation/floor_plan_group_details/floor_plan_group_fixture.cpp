/*
 * Prepares a simulated controller with a small changed demo installation, logs a session in to it,
 * opens the floor plan page of one group and gives tests the means to act on that page and read it
 * back. openPage comes first, since it creates the controller and the page that the other helpers
 * look up afresh on each call. Input then goes in as mouse events on the real widgets. Results
 * come back out of the sheet's labels and buttons, or out of the controller's request log, which
 * is filtered down to writes and then to changes of group members.
 */
#include "floor_plan_group_fixture.h"

#include "application/light_management/group_management/floor_plan_details_sheet_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_details_sheet.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_snapping_sheet.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/floor_plan_group_details_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "support/controller/demo_installation.h"
#include "support/controller/test_certificate.h"
#include "support/controller/transport_fixture.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <QTest>

#include <algorithm>

namespace test {
namespace {

using Json = ResourceStore::Json;

// The office group, without a colour of its own, holds the corridor luminaire dl2 on the desk's position;
// the desk-row luminaire dl1 of no group hangs beside the multi-sensor.
void prepareInstallation(ResourceStore& store)
{
    // The record is edited as a copy, so the store sees the change only with the set below. Group
    // g1 must already be in the store, because the result of get is dereferenced directly.
    Json office = *store.get(QStringLiteral("rest/devices/lights/groups/g1"));
    office["devices"]
        = Json::array({ Json { { "id", "dl2" }, { "type", "onofflight" }, { "name", "Corridor" } } });
    office["tags"] = Json::array();
    store.set(QStringLiteral("rest/devices/lights/groups/g1"), office);
    const QString path = QStringLiteral("rest/devices/structures/");
    Json structures = *store.get(path);
    // This is a reference into the local copy: what the loop and the push_back change here reaches
    // the store only because structures is set as a whole at the end.
    Json& positions = structures["projects"][0]["floors"][0]["rooms"][0]["devicePositions"];
    for (Json& position : positions) {
        if (position["id"] == "desk")
            position["devices"] = Json::array({ "rest/devices/lights/dl2" });
    }
    // Appended after the loop, since growing the array while iterating over it would invalidate
    // the loop's iterators.
    positions.push_back(Json { { "id", "store" }, { "positionx", 2.5 }, { "positiony", 3 },
        { "positionz", 3 }, { "rotationx", 0 }, { "rotationy", 0 }, { "rotationz", 0 }, { "typesId", 0 },
        { "devices", Json::array({ "rest/devices/lights/dl1" }) } });
    store.set(path, structures);
}

// "add <device>" or "remove <device>" for a write of a group's members; empty for any other.
QString memberChange(const std::string& method, const QString& url, const Json& body)
{
    // Matches groups of lights and of sensors alike, as long as the path has a "/groups/" segment.
    if (!url.contains(QStringLiteral("/groups/")))
        return {};
    // The device is the last segment of its URL: "rest/devices/lights/dl1" gives "add dl1". A body
    // that could not be parsed is not an object and so drops out here.
    if (method == "POST" && body.is_object() && body.contains("deviceUrl"))
        return QStringLiteral("add ")
            + QString::fromStdString(body["deviceUrl"].get<std::string>()).section(u'/', -1);
    // Takes what follows "deviceId=" up to the next "&": "deviceId=dl2&x=1" gives "remove dl2".
    if (method == "DELETE" && url.contains(QStringLiteral("deviceId=")))
        return QStringLiteral("remove ") + url.section(QStringLiteral("deviceId="), 1).section(u'&', 0, 0);
    return {};
}

} // namespace

FloorPlanGroupFixture::FloorPlanGroupFixture()
    : ScreenFixture(0.05)
{
}

void FloorPlanGroupFixture::TearDown()
{
    waitUntilQuiet(std::chrono::milliseconds(250), std::chrono::seconds(3));
    ScreenFixture::TearDown();
}

void FloorPlanGroupFixture::installInstallation()
{
    // The demo data has to come first, because the second step edits records that it reads from
    // the store. Both need the persona and the controller that openPage sets before it calls this.
    installDemoInstallation(*controller, persona);
    prepareInstallation(controller->resources());
}

// Each stage waits for what the next one reads. A failed ASSERT leaves only this function, not the
// test that called it, so the accessors that go through page() may then have no page to work on.
void FloorPlanGroupFixture::openPage(const QString& groupId)
{
    // Floor plans belong to the apex line.
    persona = Persona::apexSuperuser();
    controller = std::make_unique<SimulatedController>(
        TransportFixture::nextProcessLoopbackAddress(), TestCertificate::primary(), 8443);
    // Runs before the login, so that the session loads the changed data from the start. The call
    // is virtual, so a derived fixture can add to the installation at this point.
    installInstallation();
    logInToSessionRoot();
    sessionRoot()->tabsRouter().showTab(ui::routes::inputsTab);
    ASSERT_TRUE(waitUntil([this] { return inputsRouter() != nullptr; }));
    const auto filter = ui::HolderProvider::read<app::StructureFilterCubit>(*sessionRoot());
    // The structure can be selected only once the filter has its rooms; if they don't arrive, the
    // failure lists the requests made so far.
    ASSERT_TRUE(waitUntil([&] { return !filter->state().hasNoRooms(); }, std::chrono::seconds(20)))
        << requestsSince(0).join(u'\n').toStdString();
    const auto selecting = runTask(filter->selectStructure(QStringLiteral("gf")), std::chrono::seconds(10));
    ASSERT_TRUE(selecting.finished && !selecting.threw());
    const auto groups = ui::HolderProvider::read<app::GetGroupsCubit>(*sessionRoot());
    std::optional<domain::Group> group;
    // A group counts as loaded only when it has lights, so opening a group without lights ends in
    // a timeout here. The group is copied, which keeps it usable after the cubit's state changes.
    ASSERT_TRUE(waitUntil([&] {
        for (const domain::Group& held : groups->state().availableGroups()) {
            if (held.id() == groupId && !held.lightIds().isEmpty())
                group = held;
        }
        return group.has_value();
    }));
    inputsRouter()->push(ui::PageRouteInfo(ui::routes::floorPlanGroupDetails,
        std::make_shared<const ui::FloorPlanGroupDetailsRouteArgs>(*group)));
    ASSERT_TRUE(waitUntil([this] { return page() != nullptr; }));
    waitUntilQuiet(std::chrono::milliseconds(400), std::chrono::seconds(8));
    // The renderer can exist before its cubit does, and the cubit before its rooms; planPoint
    // needs both.
    ASSERT_TRUE(
        waitUntil([this] { return renderer()->cubit() && !renderer()->cubit()->state().rooms.isEmpty(); }));
    waitUntilQuiet(std::chrono::milliseconds(250), std::chrono::seconds(5));
}

ui::FloorPlanGroupDetailsPage* FloorPlanGroupFixture::page() const
{
    return find<ui::FloorPlanGroupDetailsPage>(QStringLiteral("FloorPlanGroupDetailsPage"));
}

ui::RouterView* FloorPlanGroupFixture::inputsRouter() const
{
    // The router is recognised by the route at the bottom of its stack, which stays the same while
    // pages are pushed on top. For an empty stack value(0) yields an empty string instead of
    // reading out of range.
    for (auto* router : root().findChildren<ui::RouterView*>()) {
        if (router->stackNames().value(0) == ui::routes::inputOverview)
            return router;
    }
    return nullptr;
}

QStringList FloorPlanGroupFixture::inputsStack() const
{
    const ui::RouterView* router = inputsRouter();
    return router ? router->stackNames() : QStringList();
}

std::shared_ptr<app::FloorPlanDetailsSheetCubit> FloorPlanGroupFixture::sheetHolder() const
{
    // Needs an open page, as do sheetState, surface and renderer: page() returns null without one
    // and is not checked here.
    return ui::HolderProvider::read<app::FloorPlanDetailsSheetCubit>(*page());
}

const app::FloorPlanDetailsSheetState& FloorPlanGroupFixture::sheetState() const
{
    return sheetHolder()->state();
}

ui::OmSnappingSheet* FloorPlanGroupFixture::surface() const
{
    return page()->sheet()->surface();
}

ui::FloorPlanRenderer* FloorPlanGroupFixture::renderer() const
{
    return page()->renderer();
}

// The state's screen coordinates count from the middle of the widget, so half its size is added.
// In a renderer of 800 x 600, a position that toScreen puts at (30, -20) is returned as (430,
// 280). An unknown id fails the test but still returns (0, 0), so the caller carries on.
QPoint FloorPlanGroupFixture::planPoint(const QString& positionId) const
{
    const app::FloorPlanRendererState& state = renderer()->cubit()->state();
    for (const app::FloorPlanRoom& room : state.rooms) {
        for (const app::FloorPlanDevicePosition& position : room.devicePositions) {
            if (position.id == positionId)
                return (QPointF(renderer()->width() / 2.0, renderer()->height() / 2.0)
                    + state.toScreen(room.offset + position.position))
                    .toPoint();
        }
    }
    ADD_FAILURE() << "no position " << positionId.toStdString();
    return {};
}

void FloorPlanGroupFixture::drag(QWidget* widget, QPoint from, QPoint to)
{
    // The pointer's path is fixed on the screen; a sheet moves under it.
    const QPoint start = widget->mapToGlobal(from);
    // Both ends are converted before the press, while the widget is still where the caller
    // measured them.
    const QPoint end = widget->mapToGlobal(to);
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    // Every step is converted back with the widget's position at that moment. In a drag 100 pixels
    // up, step 3 lies 30 pixels above the start; if the widget has followed by 20, the local point
    // has moved by only 10.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(widget, widget->mapFromGlobal(start + (end - start) * step / 10));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(end));
}

void FloorPlanGroupFixture::dragRectangleAround(const QString& firstId, const QString& secondId)
{
    // The rectangle takes the positions whose glyphs it holds whole.
    const int reach = static_cast<int>(
        app::FloorPlanRendererState::glyphSize * renderer()->cubit()->state().scale / 2 + 10);
    // normalized() lets the two ids come in either order. With points (100, 200) and (300, 260)
    // and a reach of 30, the drag runs from (70, 170) to (330, 290).
    const QRect both
        = QRect(planPoint(firstId), planPoint(secondId)).normalized().adjusted(-reach, -reach, reach, reach);
    drag(renderer(), both.topLeft(), both.bottomRight());
    settle(300);
}

void FloorPlanGroupFixture::clickHandle()
{
    QTest::mouseClick(surface(), Qt::LeftButton, {}, surface()->handleTapArea().center());
}

void FloorPlanGroupFixture::tap(QWidget* widget) const
{
    ASSERT_TRUE(widget);
    QWidget* target = widget;
    QPoint position = widget->rect().center();
    // QTest delivers the click straight to the widget it is given, so the child under the centre
    // is looked up here, as a real click would find it. The position is converted to each child's
    // own coordinates on the way down.
    while (QWidget* child = target->childAt(position)) {
        position = child->mapFrom(target, position);
        target = child;
    }
    QTest::mouseClick(target, Qt::LeftButton, {}, position);
}

void FloorPlanGroupFixture::settle(int ms) const
{
    waitOwnTime(std::chrono::milliseconds(ms));
}

QStringList FloorPlanGroupFixture::shownCounts() const
{
    QStringList shown;
    QWidget* row = find(QStringLiteral("FloorPlanSheetCounts"));
    // A missing row gives a text instead of a failure, so that a comparison with the expected
    // counts shows what was wrong.
    if (!row)
        return { QStringLiteral("no counts shown") };
    for (const char* cell :
        { "PhysicalDevicesRow.lights", "PhysicalDevicesRow.sensors", "PhysicalDevicesRow.switches" }) {
        QWidget* box = row->findChild<QWidget*>(QLatin1String(cell));
        auto* count = box->findChild<ui::OmLabel*>(QStringLiteral("PhysicalDevicesRow.count"));
        auto* delta = box->findChild<ui::OmLabel*>(QStringLiteral("PhysicalDevicesRow.delta"));
        QString text = QString::fromLatin1(cell).section(u'.', 1) + u' ' + count->text();
        // A hidden delta label may still hold text, so only a visible one counts. A count "2" with
        // a visible delta "+1" reads "lights 2 +1", without it "lights 2".
        if (delta && delta->isVisible())
            text += u' ' + delta->text();
        shown.append(text);
    }
    return shown;
}

QString FloorPlanGroupFixture::collapsedTitle() const
{
    auto* title = find<ui::OmLabel>(QStringLiteral("FloorPlanSheetTitle"));
    return title ? title->text() : QStringLiteral("no collapsed title");
}

bool FloorPlanGroupFixture::buttonShown(const char* key) const
{
    return find(QLatin1String(key)) != nullptr;
}

bool FloorPlanGroupFixture::acceptEnabled() const
{
    // False also when the button is not there; buttonShown tells the two cases apart.
    auto* accept = find<ui::OmButton>(QStringLiteral("FloorPlanDetailsSheetKeys.confirm"));
    return accept && accept->isPressable();
}

QStringList FloorPlanGroupFixture::writesSince(qsizetype mark) const
{
    QStringList writes;
    for (const QString& line : requestsSince(mark)) {
        if (!line.startsWith(u"GET"))
            writes.append(line);
    }
    return writes;
}

} // namespace test

namespace test {

QStringList FloorPlanGroupFixture::memberWrites(qsizetype mark) const
{
    QStringList changes;
    for (const QString& line : writesSince(mark)) {
        const std::string method = line.section(u' ', 0, 0).toStdString();
        const QString path = line.section(u' ', 1, 1);
        // Everything after the second space is the body, so spaces inside it survive. Parsing
        // without exceptions turns an empty or malformed body into a discarded value, which the
        // checks below treat as no object.
        const Json body = Json::parse(line.section(u' ', 2).toStdString(), nullptr, false);
        QList<std::tuple<std::string, QString, Json>> parts;
        // A batch is unpacked into its messages, in order, so that each is judged like a request
        // of its own. A message with action DELETE and the single parameter "deviceId=dl2" on a
        // group's URL ends as "remove dl2".
        if (path == u"rest" && body.is_object() && body.contains("messages")) {
            for (const Json& message : body["messages"]) {
                QString url = QString::fromStdString(message.value("url", ""));
                for (const Json& parameter : message.value("parameters", Json::array()))
                    url += u'?' + QString::fromStdString(parameter.get<std::string>());
                // A message carries its body as JSON text inside the JSON, hence the second parse;
                // without one it counts as an empty object.
                parts.append({ message.value("action", ""), url,
                    Json::parse(message.value("body", "{}"), nullptr, false) });
            }
        } else {
            parts.append({ method, path, body });
        }
        for (const auto& [action, url, content] : parts) {
            const QString change = memberChange(action, url, content);
            // Writes that change no membership, such as a rename, come back empty and are left
            // out.
            if (!change.isEmpty())
                changes.append(change);
        }
    }
    return changes;
}

} // namespace test
