#include "support/ui/screen/input_overview_fixture.h"

#include "application/floor_plan/floor_plan_renderer_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/floor_plan_group_details_route_args.h"
#include "presentation/utils/routes/args/input_details_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "support/controller/session_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// The inputs tab of an apex controller, which opens the demo's ground floor on its plan by itself.
class FloorPlanViewTest : public test::InputOverviewFixture
{
protected:
    FloorPlanViewTest() { persona = test::Persona::apexSuperuser(); }

    void openPlan()
    {
        ASSERT_NO_FATAL_FAILURE(openInputsTab());
        // Wide enough for the whole floor at the scale that fits its depth.
        resizeWindow(QSize(2200, 900));
        ASSERT_TRUE(waitUntil(
            [this] {
                auto* plan = renderer();
                return plan && plan->cubit() && !plan->cubit()->state().rooms.isEmpty();
            },
            20s));
        ASSERT_TRUE(waitUntilQuiet());
        settle(300);
    }
    ui::FloorPlanRenderer* renderer() const
    {
        return find<ui::FloorPlanRenderer>(QStringLiteral("floorPlanRenderer"));
    }
    // Where the plan draws a point of a room (display coordinates relative to the room), in the
    // renderer's own coordinates.
    QPoint onScreen(const app::FloorPlanRoom& room, QPointF inRoom) const
    {
        const QPointF centre(renderer()->width() / 2.0, renderer()->height() / 2.0);
        return (centre + renderer()->cubit()->state().toScreen(room.offset + inRoom)).toPoint();
    }
    QPoint positionOnScreen(const QString& positionId) const
    {
        for (const app::FloorPlanRoom& room : renderer()->cubit()->state().rooms) {
            for (const app::FloorPlanDevicePosition& position : room.devicePositions) {
                if (position.id == positionId)
                    return onScreen(room, position.position);
            }
        }
        ADD_FAILURE() << "no position " << positionId.toStdString();
        return {};
    }
    // A point of the room far from its positions: near its first corner, towards its centre.
    QPoint roomOnScreen(const QString& roomId) const
    {
        for (const app::FloorPlanRoom& room : renderer()->cubit()->state().rooms) {
            if (room.id != roomId)
                continue;
            QPointF centre;
            for (const QPointF& corner : room.corners)
                centre += corner / double(room.corners.size());
            return onScreen(room, room.corners.value(0) + (centre - room.corners.value(0)) * 0.15);
        }
        ADD_FAILURE() << "no room " << roomId.toStdString();
        return {};
    }
    void tapPlan(QPoint point, bool longPress = false)
    {
        QTest::mousePress(renderer(), Qt::LeftButton, {}, point);
        if (longPress)
            QTest::qWait(ui::FloorPlanRenderer::longPressMs + 150);
        QTest::mouseRelease(renderer(), Qt::LeftButton, {}, point);
        settle(300);
    }
    // What the plan reports for a tap on the position: the entrance's positions stand outside the outline
    // the plan draws for the room, where no pointer reaches them.
    void reportTap(const QString& positionId, bool longPress = false)
    {
        app::FloorPlanRenderEvent event;
        event.structureType = domain::StructureType::devicePosition;
        event.ids = foundation::OrderedSet<QString>({ positionId });
        event.isLongPress = longPress;
        renderer()->cubit()->select(event);
        settle(300);
    }
    QStringList appBarTexts() const
    {
        QStringList texts;
        for (const ui::OmLabel* label :
            find(QStringLiteral("InputOverviewAppBar"))->findChildren<ui::OmLabel*>()) {
            if (label->isVisible())
                texts.append(label->text());
        }
        return texts;
    }
    void typeGroupName(const QString& name)
    {
        QLineEdit* field = nullptr;
        for (QLineEdit* edit : ui::OmOverlayLayer::of(&root())->findChildren<QLineEdit*>()) {
            if (edit->isVisible())
                field = edit;
        }
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
    }
    void back()
    {
        inputsRouter()->pop();
        ASSERT_TRUE(waitUntil([this] { return renderer() != nullptr; }));
        settle(200);
    }
};

TEST_F(FloorPlanViewTest, tapsOnPositionsOpenTheirGroupOrDeviceAndKeepNothingSelected)
{
    ASSERT_NO_FATAL_FAILURE(openPlan());
    EXPECT_EQ(logical(), nullptr);
    EXPECT_EQ(appBarTexts().mid(0, 2), QStringList({ "Groups", "Ground floor" }));
    shoot(QStringLiteral("inputs_floor_plan"));

    // A luminaire in two groups opens the group found first for it.
    reportTap(QStringLiteral("entrance-light"));
    ASSERT_TRUE(waitUntil([this] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0].name(), ui::routes::floorPlanGroupDetails);
    const auto* group = dynamic_cast<const ui::FloorPlanGroupDetailsRouteArgs*>(opened[0].args().get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->group().id(), QStringLiteral("g2"));
    ASSERT_NO_FATAL_FAILURE(back());
    EXPECT_TRUE(renderer()->cubit()->state().selectedIds.isEmpty());

    // A sensor position opens its device's input details, with no push-button chosen.
    const auto live = ui::HolderProvider::read<app::EventManagementCubit>(*renderer());
    tapPlan(positionOnScreen(QStringLiteral("multi")));
    ASSERT_TRUE(waitUntil([this] { return opened.size() == 2; }));
    EXPECT_EQ(opened[1].name(), ui::routes::inputDetails);
    const auto* input = dynamic_cast<const ui::InputDetailsRouteArgs*>(opened[1].args().get());
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->physicalDevice()->logicalDeviceIds().contains(QStringLiteral("ms2")));
    EXPECT_FALSE(input->selectedDevice());
    EXPECT_EQ(input->eventManagementCubit(), live);
    ASSERT_NO_FATAL_FAILURE(back());

    // A long press on a luminaire or a sensor and a tap on a room open nothing and select nothing.
    reportTap(QStringLiteral("entrance-light"), true);
    tapPlan(positionOnScreen(QStringLiteral("multi")), true);
    tapPlan(roomOnScreen(QStringLiteral("office")));
    settle(300);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(inputsStack().size(), 1);
    EXPECT_TRUE(renderer()->cubit()->state().selectedIds.isEmpty());
}

TEST_F(FloorPlanViewTest, theCreateButtonOpensTheNewGroupOnThePlan)
{
    ASSERT_NO_FATAL_FAILURE(openPlan());
    QTest::mouseClick(find(QStringLiteral("FloatingActionButton")), Qt::LeftButton);
    settle(300);
    ASSERT_NO_FATAL_FAILURE(typeGroupName(QStringLiteral("Lobby")));
    ASSERT_TRUE(waitUntil([this] { return opened.size() == 1; }, 10s));
    EXPECT_EQ(opened[0].name(), ui::routes::floorPlanGroupDetails);
    const auto* group = dynamic_cast<const ui::FloorPlanGroupDetailsRouteArgs*>(opened[0].args().get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->group().name().text(), QStringLiteral("Lobby"));
    EXPECT_FALSE(find(QStringLiteral("OmSnackBarMessage")));
}

} // namespace
