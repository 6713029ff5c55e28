#pragma once

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/administration/dashboard_tab.h"
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "presentation/quorvane_session/device_management/device_assignments/device_assignments_page.h"
#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_group_details_page.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_groups_tab.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/scenes/configuration/scene_configuration_page.h"
#include "presentation/scenes/scene_overview_page.h"
#include "presentation/utils/om_widgets/centered_tab_bar.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/device_assignments_route_args.h"
#include "presentation/utils/routes/args/floor_plan_group_details_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "support/controller/controller_thread.h"
#include "support/controller/demo_installation.h"
#include "support/controller/transport_fixture.h"
#include "support/run_task.h"
#include "support/ui/screen/screen_fixture.h"
#include "support/wait_until.h"

#include <QPointer>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

namespace test {

// A logged-in administrator of an apex controller that holds the large installation, and the road through
// the session's main pages, each opened from where the one before left off. The controller serves from a
// thread of its own (its large answers would hold up the pages) and comes back to the test's thread at the
// end, to go after the views that talk to it.
class LargeInstallationScreens : public ScreenFixture
{
protected:
    struct Page
    {
        const char* name;
        // What the user did before (not part of opening the page).
        std::function<void()> prepare;
        // Starts opening the page and returns at once.
        std::function<void()> open;
        // The page shows its first items.
        std::function<bool()> shown;
    };

    // The first line (the first gateway's first lane, whose lights wait for their positions), the floor the
    // assignment page shows (200 rooms, 2,000 positions) and a group whose lights are placed on it.
    static inline const QString firstLine = QStringLiteral("eth_0a1b2c3d0000_9001");
    static inline const QString firstFloor = QStringLiteral("f1");
    static inline const QString placedGroup = QStringLiteral("g5");

    // Real time: the large answers take longer than a scaled-down transfer time-out.
    explicit LargeInstallationScreens(double timeScale = 1.0)
        : ScreenFixture(timeScale)
    {
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        persona = Persona::apexSuperuser();
        controller.reset();
        server.run([this] {
            controller = std::make_unique<SimulatedController>(
                TransportFixture::nextProcessLoopbackAddress(), TestCertificate::primary(), 8443);
            installLargeDemoInstallation(*controller, persona);
        });
    }
    void TearDown() override
    {
        QThread* const here = QThread::currentThread();
        server.run([this, here] { controller->moveToThread(here); });
        ScreenFixture::TearDown();
    }

    // "METHOD path" of each request the controller received since `mark`; a mark is what controllerMark()
    // returned.
    QStringList controllerRequestsSince(qsizetype mark)
    {
        QStringList lines;
        server.run([this, mark, &lines] {
            const QList<SimulatedRequest>& requests = controller->requests();
            for (qsizetype i = mark; i < requests.size(); ++i)
                lines.append(QString::fromLatin1(requests[i].method) + u' ' + requests[i].path);
        });
        return lines;
    }
    qsizetype controllerMark()
    {
        qsizetype mark = 0;
        server.run([this, &mark] { mark = controller->requests().size(); });
        return mark;
    }

    bool dashboardShown() const
    {
        return find(QStringLiteral("DashboardPage")) && !ui::OmLoadingOverlay::isVisibleIn(&root());
    }
    // Logs in and waits for the dashboard's preload.
    void logIn()
    {
        logInToSessionRoot();
        ASSERT_TRUE(waitUntil([this] { return dashboardShown(); }, std::chrono::seconds(120)));
    }

    std::vector<Page> pages()
    {
        return {
            { "DALI line overview", [] {}, [this] { tapOn(QStringLiteral("DevicesPageIcon")); },
                [this] { return find(QStringLiteral("InUseTile_") + firstLine) != nullptr; } },
            { "line details", [] {}, [this] { tapOn(QStringLiteral("InUseTile_") + firstLine); },
                [this] { return hasTiles(QStringLiteral("LightsSectionTiles")); } },
            { "filter to the floor plan form", [] {}, [this] { filter()->isFloorPlanVisible(true); },
                [this] { return filter()->state().isFloorPlanVisible; } },
            { "filter to one floor", [] {}, [this] { selectFloor(); }, [this] { return floorSelected(); } },
            { "device assignment", [this] { prepareAssignment(); }, [this] { pushPrepared(); },
                [this] { return assignmentShown(); } },
            { "structure tree", [] {}, [this] { tapOn(QStringLiteral("StructurePageIcon")); },
                [this] { return shownWithPrefix(QStringLiteral("BuildingEntry_")); } },
            { "filter to the list form", [] {}, [this] { filter()->isFloorPlanVisible(false); },
                [this] { return !filter()->state().isFloorPlanVisible; } },
            { "groups and inputs overview", [] {}, [this] { tapOn(QStringLiteral("InputsPageIcon")); },
                [this] { return groupTilesShown(); } },
            { "group details with plan", [this] { prepareGroupPlan(); }, [this] { pushPrepared(); },
                [this] { return groupPlan() && hasRooms(groupPlan()->renderer()); } },
            { "scenes grid", [] {}, [this] { tapOn(QStringLiteral("ScenePageIcon")); },
                [this] { return find(QStringLiteral("SceneTile_0")) != nullptr; } },
            { "scene details", [] {}, [this] { tapInside(located(QStringLiteral("SceneTile_0"))); },
                [this] { return find(QStringLiteral("GroupTileScenes_0")) != nullptr; } },
            { "scene configuration", [] {},
                [this] { tapInside(located(QStringLiteral("GroupTileScenes_0"))); },
                [this] {
                    return find<ui::SceneConfigurationPage>(ui::routes::sceneConfiguration) != nullptr;
                } },
            { "schedules", [this] { backToSceneOverview(); }, [this] { showSchedules(); },
                [this] { return find(QStringLiteral("ScheduleTile_0")) != nullptr; } },
            { "dashboard", [] {},
                [this] { locatedSessionRoot()->tabsRouter().showTab(ui::routes::dashboardTab); },
                [this] { return dashboardShown(); } },
            { "acceptance report",
                [this] {
                    m_prepared = { &dashboardTab(*locatedSessionRoot()),
                        ui::PageRouteInfo(ui::routes::acceptanceProtocol) };
                },
                [this] { pushPrepared(); },
                [this] { return find(QStringLiteral("AcceptanceProtocolCreateButton")) != nullptr; } },
        };
    }

    std::shared_ptr<app::StructureFilterCubit> filter()
    {
        return ui::HolderProvider::read<app::StructureFilterCubit>(*locatedSessionRoot());
    }
    ui::FloorPlanGroupDetailsPage* groupPlan() const
    {
        return find<ui::FloorPlanGroupDetailsPage>(QStringLiteral("FloorPlanGroupDetailsPage"));
    }
    static bool hasRooms(const ui::FloorPlanRenderer* renderer)
    {
        return renderer && renderer->cubit() && !renderer->cubit()->state().rooms.isEmpty();
    }
    // Runs `task` and says in `done` when it has ended.
    static QCoro::Task<> markDone(QCoro::Task<> task, std::shared_ptr<bool> done)
    {
        co_await std::move(task);
        *done = true;
    }
    // The road's steps find what they tap through this: a benchmark leaves its searches through the window's
    // thousands of widgets out of what it measures.
    virtual void whileLocating(const std::function<void()>& look) { look(); }
    template <typename T = QWidget> T* located(const QString& name)
    {
        T* found = nullptr;
        whileLocating([&] { found = find<T>(name); });
        return found;
    }
    // Lets posted work, layouts and paints run.
    static void settle(int ms = 200) { waitOwnTime(std::chrono::milliseconds(ms)); }

    ControllerThread server;

private:
    void tapOn(const QString& name) { tap(located(name)); }
    ui::QuorvaneSessionRootPage* locatedSessionRoot()
    {
        return located<ui::QuorvaneSessionRootPage>(QStringLiteral("QuorvaneSessionRootRoute"));
    }
    // A tap on the tappable area inside a tile.
    void tapInside(QWidget* widget)
    {
        ASSERT_TRUE(widget);
        auto* well = widget->findChild<ui::OmInkWell*>();
        tap(well ? well : widget);
    }
    bool hasTiles(const QString& row) const
    {
        auto* tiles = find<ui::WrappedTiles>(row);
        return tiles && !tiles->tiles().isEmpty();
    }
    bool shownWithPrefix(const QString& prefix) const
    {
        for (QWidget* widget : root().findChildren<QWidget*>()) {
            if (widget->isVisible() && widget->objectName().startsWith(prefix))
                return true;
        }
        return false;
    }

    // The floor chosen in the structure filter, as its menu does: the selection runs on by itself.
    void selectFloor()
    {
        m_floorSelected = std::make_shared<bool>(false);
        foundation::fireAndForget(markDone(filter()->selectStructure(firstFloor), m_floorSelected));
    }
    bool floorSelected() const { return m_floorSelected && *m_floorSelected; }
    // A page pushed by open(): its router and route are looked up beforehand, so that the test's walks
    // through the window's thousands of widgets do not count as the opening's.
    void pushPrepared()
    {
        ASSERT_TRUE(m_prepared.router && m_prepared.route);
        m_prepared.router->push(*m_prepared.route);
        m_prepared = {};
    }

    void prepareAssignment()
    {
        m_prepared = { ui::RouterView::around(*located(QStringLiteral("DeviceInterfaceDetails"))),
            ui::PageRouteInfo(ui::routes::deviceAssignments,
                std::make_shared<const ui::DeviceAssignmentsRouteArgs>(true, firstLine)) };
    }
    bool assignmentShown() const
    {
        const auto* page = find<ui::DeviceAssignmentsPage>(QStringLiteral("DeviceAssignmentsPage"));
        return page && hasTiles(QStringLiteral("LightsSectionTiles"))
            && hasRooms(find<ui::FloorPlanRenderer>(QStringLiteral("floorPlanRenderer")));
    }

    bool groupTilesShown() const
    {
        const auto* groups = find<ui::OverviewGroupsTab>(QStringLiteral("InputOverviewPageGroupsSection"));
        return groups && !groups->tiles().isEmpty();
    }
    ui::RouterView* inputsRouter()
    {
        ui::RouterView* found = nullptr;
        whileLocating([&] {
            for (auto* router : root().findChildren<ui::RouterView*>()) {
                if (!found && router->stackNames().value(0) == ui::routes::inputOverview)
                    found = router;
            }
        });
        return found;
    }
    void prepareGroupPlan()
    {
        const auto groups = ui::HolderProvider::read<app::GetGroupsCubit>(*locatedSessionRoot());
        for (const domain::Group& group : groups->state().availableGroups()) {
            if (group.id() == placedGroup) {
                m_prepared = { inputsRouter(),
                    ui::PageRouteInfo(ui::routes::floorPlanGroupDetails,
                        std::make_shared<const ui::FloorPlanGroupDetailsRouteArgs>(group)) };
                return;
            }
        }
        ADD_FAILURE() << "no group " << placedGroup;
    }

    void backToSceneOverview()
    {
        ui::RouterView* scenes = ui::RouterView::around(*located(ui::routes::sceneConfiguration));
        ASSERT_TRUE(scenes);
        while (scenes->stackNames().size() > 1)
            scenes->pop();
        ASSERT_TRUE(waitUntil([this] { return located(ui::routes::sceneOverview) != nullptr; }));
        settle();
    }
    void showSchedules()
    {
        located<ui::SceneOverviewPage>(ui::routes::sceneOverview)->tabBar()->bar()->setCurrentIndex(1);
    }

    struct Prepared
    {
        QPointer<ui::RouterView> router;
        std::optional<ui::PageRouteInfo> route;
    };
    Prepared m_prepared;
    std::shared_ptr<bool> m_floorSelected;
};

} // namespace test
