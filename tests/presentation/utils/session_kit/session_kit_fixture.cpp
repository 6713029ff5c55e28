/*
 * Logs a test in through LoggedInFixture, loads the repositories and shows a real light-themed
 * window whose column takes the widgets under test. The controller's content is decided in
 * installInstallation, which starts from one of two base installations and then changes single
 * resources. provideSession is a separate step for tests that need whole pages: it needs the
 * window from SetUp, and inputsRouter and inputsPage need the root view it creates. group and
 * scene read through the repositories, while tap and longPress send mouse events to the widgets
 * and then drain the event queue.
 */
#include "session_kit_fixture.h"

#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/light_parameter/brightness.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/routes/app_router.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "presentation/utils/styles/theme_manager.h"
#include "support/controller/realistic_installation.h"
#include "support/run_task.h"
#include "support/ui/press_and_hold.h"

#include <QTest>

namespace test::light_management {

// The brightness type is static and outlives a single test, so its value is kept here, before
// SetUp runs, and put back in the destructor.
SessionKitFixture::SessionKitFixture()
    : m_previousType(domain::Brightness::type())
{
}

SessionKitFixture::~SessionKitFixture()
{
    // The window goes first and takes root and the other widgets in column with it, so the router
    // and the filter are still alive while those widgets are destroyed.
    window.reset();
    router.reset();
    // The filter is null until provideSession has run.
    if (filter)
        filter->close();
    domain::Brightness::setType(m_previousType);
}

void SessionKitFixture::SetUp()
{
    LoggedInFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // before the load uses the session.
    if (HasFatalFailure())
        return;
    // What the session loads after the login: groups take their features from the logical devices, the
    // structure filter follows the buildings.
    const auto loaded = runTask(get<domain::QuorvaneInitialRepoLoader>()->load(), std::chrono::seconds(20));
    // A load that throws or does not finish ends SetUp here, while window is still null.
    ASSERT_TRUE(loaded.finished && !loaded.threw());
    ui::ThemeManager::instance().setThemeMode(ui::ThemeMode::light);
    ui::ThemeManager::instance().finishAnimation();
    window = std::make_unique<QWidget>();
    window->resize(1280, 900);
    column = new QVBoxLayout(window.get());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void SessionKitFixture::installInstallation()
{
    if (withGroupsAndScenes)
        LoggedInFixture::installInstallation();
    else
        installRealisticInstallation(*controller);
    if (!withGroupsAndScenes) {
        // The scenes resource stays present with empty lists and a count of 0, so a read finds no
        // scenes rather than no resource.
        controller->resources().set(QStringLiteral("rest/devices/scenes"),
            { { "scenes", ResourceStore::Json::array() }, { "sceneCount", 0 },
                { "defaultScenesList", ResourceStore::Json::array() } });
    }
    controller->resources().set(
        QStringLiteral("rest/devices/lights/groups/g1/levelcontrol"), { { "level", 175 } });
    const QString structures = QStringLiteral("rest/devices/structures/");
    // This is a copy: the loops below change nothing on the controller until the last set writes
    // it back.
    auto building = *controller->resources().get(structures);
    for (auto& project : building["projects"]) {
        for (auto& floor : project["floors"]) {
            for (auto& room : floor["rooms"]) {
                // The room stays in the structure and only loses its outline, which gives the
                // filter tests a room without a plan.
                if (room["id"] == "r3")
                    room["roomGeometry"] = ResourceStore::Json::array();
            }
        }
    }
    controller->resources().set(structures, building);
}

void SessionKitFixture::provideSession()
{
    filter = registry.get<app::StructureFilterCubit>();
    // The holders and the registry are on the window before push builds the session's pages
    // beneath it.
    ui::HolderProvider::provideExisting<app::StructureFilterCubit>(*window, filter);
    ui::HolderProvider::provideExisting<app::QuorvaneConnectionCubit>(*window, connection);
    ui::RegistryProvider::provide(*window, registry);
    router = std::make_unique<ui::AppRouter>(registry);
    root = router->createRootView();
    column->addWidget(root, 1);
    root->push(ui::PageRouteInfo(ui::routes::sessionRoot));
    // Index 3 is the inputs tab; inputsRouter reads the same index, so the two have to change
    // together.
    root->topPage()->findChild<ui::TabsRouterView*>()->setActiveIndex(3);
    settleLayout();
}

ui::RouterView* SessionKitFixture::inputsRouter() const
{
    // The tab's top page is itself a router view, with the page stack of the inputs inside it.
    auto* tabs = root->topPage()->findChild<ui::TabsRouterView*>();
    return qobject_cast<ui::RouterView*>(tabs->tab(3)->topPage());
}

QWidget* SessionKitFixture::inputsPage() const
{
    return inputsRouter()->topPage();
}

domain::Group SessionKitFixture::group(const char* id)
{
    const auto groups = runTask(get<domain::GroupRepository>()->findAll());
    EXPECT_TRUE(groups.finished && !groups.threw());
    // After a failed read this loops over an empty set, so the function still reaches the failure
    // and the placeholder below.
    for (const domain::Group& group : groups.value.value_or(foundation::OrderedSet<domain::Group> {})) {
        if (group.id() == QLatin1String(id))
            return group;
    }
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // and the test runs on with a placeholder group.
    ADD_FAILURE() << "no group " << id;
    return domain::Group::createNewWithoutValidation(QString());
}

domain::LightScene SessionKitFixture::scene(const char* id)
{
    const auto scenes = runTask(get<domain::LightSceneRepository>()->findAll());
    EXPECT_TRUE(scenes.finished && !scenes.threw());
    for (const domain::LightScene& scene :
        scenes.value.value_or(foundation::OrderedSet<domain::LightScene> {})) {
        if (scene.id() == QLatin1String(id))
            return scene;
    }
    ADD_FAILURE() << "no scene " << id;
    return domain::LightScene::createForLoading(QString());
}

void SessionKitFixture::settleLayout()
{
    // Handling one event can post the next, such as a layout request from a resized child, so a
    // single round may not be enough. Nothing here waits for time to pass.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void SessionKitFixture::tap(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settleLayout();
}

void SessionKitFixture::longPress(QWidget* widget)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
    // The release goes to the same widget, which therefore has to survive the hold.
    test::waitPastPressAndHold();
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->rect().center());
    settleLayout();
}

} // namespace test::light_management
