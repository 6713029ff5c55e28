#include "presentation/utils/routes/app_router.h"

#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/service_locator.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/device_interface_details_route_args.h"
#include "presentation/utils/routes/page_focus.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "support/log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using ui::PageRouteInfo;
using ui::RouterView;
namespace routes = ui::routes;

// The route names from the root down to the page the user sees.
QStringList visibleChain(const RouterView& router)
{
    QStringList chain;
    const RouterView* current = &router;
    // Each round adds the top route of one stack and then looks for the next stack inside its
    // page. For the path "main" this gives QuorvaneSessionRootRoute, DashboardTabRouter,
    // EmptyRouter and DashboardRoute. An empty stack ends the walk without adding a name.
    while (current && !current->stackNames().isEmpty()) {
        chain.append(current->stackNames().constLast());
        QWidget* top = current->topPage();
        // A page that is itself a router is entered directly; its own name is already in the
        // chain.
        if (auto* nested = qobject_cast<const RouterView*>(top)) {
            current = nested;
        } else if (auto* tabs = top->findChild<ui::TabsRouterView*>()) {
            // A tab's node name is not on a stack, so it is added here before the tab's own stack
            // is walked. A negative index means that no tab is active and ends the chain.
            current = tabs->activeIndex() < 0 ? nullptr : tabs->tab(tabs->activeIndex());
            if (current)
                chain.append(current->node().name);
        } else {
            current = nullptr;
        }
    }
    return chain;
}

QStringList chainOf(std::initializer_list<const char*> names)
{
    QStringList chain;
    for (const char* name : names)
        chain.append(QString::fromLatin1(name));
    return chain;
}

// Only the features vary between tests, because they decide which page the devices tab opens;
// address and credentials are fixed fillers.
std::shared_ptr<domain::Quorvane> controllerWith(foundation::OrderedSet<domain::QuorvaneFeature> features)
{
    return std::make_shared<domain::Quorvane>(domain::Quorvane::Fields {
        .address = domain::QuorvaneAddress(domain::IP(QStringLiteral("10.0.0.5"))),
        .username = domain::Username(QStringLiteral("administrator")),
        .password = domain::Password(QStringLiteral("pandoret")),
        .features = std::move(features),
    });
}

// The login state as the test sets it.
class StandInLogin : public app::QuorvaneConnectionCubit
{
public:
    // The services can stay null because the tests set states directly and never ask this cubit to
    // connect or log in. A test that calls one of its real operations would have to supply the
    // services first.
    StandInLogin()
        : QuorvaneConnectionCubit({ .connectionService = nullptr,
            .firmwareUpdate = nullptr,
            .users = nullptr,
            .scopeService = nullptr,
            .eventBus = std::make_shared<foundation::EventBus>(),
            .pins = nullptr,
            .registry = nullptr })
    {
    }

    // Sets the authorized state without a password check. It does not touch the registry, so a
    // test can have a logged-in user without a controller record.
    void logInAs(domain::UserRole role)
    {
        emit(app::QuorvaneConnectionState(app::QuorvaneConnectionState::Authorized {
            domain::User(domain::Username(QStringLiteral("operator")), std::nullopt, role), std::nullopt }));
    }
};

// The members depend on their declaration order: the router takes the registry, and the root view
// takes both the router and the window. Destruction runs in reverse, so the window goes before the
// login state, the router and the registry.
class AppRouterTest : public ::testing::Test
{
protected:
    // The body runs after the member initialisers, so the root view already exists when the login
    // state is provided on the window. Code that needs the login state can find it there only from
    // this point on.
    AppRouterTest() { ui::HolderProvider::provideExisting<app::QuorvaneConnectionCubit>(window, loginState); }

    // An administrator logs in to a controller with these features.
    void login(foundation::OrderedSet<domain::QuorvaneFeature> features)
    {
        // The record is registered before the state changes, so that whatever reacts to the login
        // already finds the controller.
        registry.registerSingleton<domain::Quorvane>(controllerWith(std::move(features)));
        loginState->logInAs(domain::UserRole::admin);
    }

    foundation::ServiceLocator registry;
    ui::AppRouter router { registry };
    std::shared_ptr<StandInLogin> loginState = std::make_shared<StandInLogin>();
    QWidget window;
    RouterView* root = router.createRootView(&window);
};

const QStringList session = chainOf({ "QuorvaneSessionRootRoute" });

struct PathCase
{
    // Becomes part of the test's name, so it must be unique within the suite and consist of
    // letters, digits or underscores.
    const char* name;
    QStringList path;
    QStringList visible;
};

class PathTest : public AppRouterTest, public ::testing::WithParamInterface<PathCase>
{
};

TEST_P(PathTest, showsThePageThePathLeadsTo)
{
    // An administrator on an apex controller passes the tab guards, so the result depends on the
    // path alone.
    login({ domain::QuorvaneFeature::apex });
    root->navigatePath(GetParam().path);
    EXPECT_EQ(visibleChain(*root), GetParam().visible);
}

// An unknown page and an unknown tab end differently. With "main", "scenes", "nothing_here" the
// tab still opens at its overview, while "main", "nowhere" leaves SplashRoute in place and does
// not show the session at all.
INSTANTIATE_TEST_SUITE_P(Paths, PathTest,
    ::testing::Values(
        PathCase { "sessionWithoutRest", chainOf({ "main" }),
            chainOf({ "QuorvaneSessionRootRoute", "DashboardTabRouter", "EmptyRouter", "DashboardRoute" }) },
        PathCase { "pageInATab", chainOf({ "main", "dashboard", "backups" }),
            chainOf({ "QuorvaneSessionRootRoute", "DashboardTabRouter", "EmptyRouter", "BackupsRoute" }) },
        PathCase { "unknownPageInATab", chainOf({ "main", "scenes", "nothing_here" }),
            chainOf({ "QuorvaneSessionRootRoute", "ScenesTabRouter", "EmptyRouter", "SceneOverviewRoute" }) },
        PathCase { "unknownTab", chainOf({ "main", "nowhere" }), chainOf({ "SplashRoute" }) },
        PathCase { "devicesTabOfAnApexController", chainOf({ "main", "devices" }),
            chainOf({ "QuorvaneSessionRootRoute", "DevicesTabRouter", "EmptyRouter",
                "DeviceInterfaceOverviewRoute" }) }),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(AppRouterTest, devicesGuardSendsAControllerWithOneInterfaceToItsDetails)
{
    std::shared_ptr<const ui::RouteArgs> handed;
    // The replaced builder catches the arguments that the guard attaches to the route. The shared
    // pointer keeps them alive after the builder returns, and a plain widget stands in for the
    // real page.
    router.setPageBuilder(
        routes::deviceInterfaceDetails, [&handed](const PageRouteInfo& route, const ui::RouteNode&) {
            handed = route.args();
            return new QWidget;
        });
    // With wifi instead of apex the same path ends at the details page, where the apex row above
    // ends at the overview.
    login({ domain::QuorvaneFeature::wifi });
    root->navigatePath(chainOf({ "main", "devices" }));
    EXPECT_EQ(visibleChain(*root),
        chainOf({ "QuorvaneSessionRootRoute", "DevicesTabRouter", "EmptyRouter",
            "DeviceInterfaceDetailsRoute" }));
    // The cast gives null both when the builder never ran and when the arguments have another
    // type, so the assertion has to come before the access.
    const auto args = std::dynamic_pointer_cast<const ui::DeviceInterfaceDetailsRouteArgs>(handed);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->selectedInterface(), std::nullopt);
}

TEST_F(AppRouterTest, devicesGuardWithoutLoginRecordStopsTheNavigation)
{
    // Only the role is set and no controller is registered. The tab itself opens, but its inner
    // router gets no page, so the chain stops at EmptyRouter.
    loginState->logInAs(domain::UserRole::admin);
    root->navigatePath(chainOf({ "main", "devices" }));
    EXPECT_EQ(
        visibleChain(*root), chainOf({ "QuorvaneSessionRootRoute", "DevicesTabRouter", "EmptyRouter" }));
}

struct TabCase
{
    const char* name;
    // Without a value no login is emitted and the cubit keeps its initial state.
    std::optional<domain::UserRole> role;
    QStringList path;
    QStringList visible;
};

class TabGuardTest : public AppRouterTest, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(TabGuardTest, onlyAnAdministratorReachesTheAdministratorsTabs)
{
    // The controller is registered in every row, even when nobody is logged in, so that the role
    // is the only thing that differs.
    registry.registerSingleton<domain::Quorvane>(controllerWith({ domain::QuorvaneFeature::apex }));
    if (GetParam().role)
        loginState->logInAs(*GetParam().role);
    root->navigatePath(GetParam().path);
    EXPECT_EQ(visibleChain(*root), GetParam().visible);
}

// Where a refused request ends. It is a whole chain of route names, unlike routes::dashboardTab,
// which names a single tab.
const QStringList dashboardTab
    = chainOf({ "QuorvaneSessionRootRoute", "DashboardTabRouter", "EmptyRouter", "DashboardRoute" });

// For the controller role the rows refuse structures, devices, inputs and scenes, and admit
// dashboard and more. A refusal drops the rest of the path too: "inputs", "group_details" lands on
// the plain dashboard. Having no login counts like a role without administrator rights.
INSTANTIATE_TEST_SUITE_P(Tabs, TabGuardTest,
    ::testing::Values(
        TabCase { "administratorStructures", domain::UserRole::admin, chainOf({ "main", "structures" }),
            chainOf({ "QuorvaneSessionRootRoute", "StructuresTabRouter", "EmptyRouter",
                "StructureOverviewRoute" }) },
        TabCase { "controllerStructures", domain::UserRole::controller, chainOf({ "main", "structures" }),
            dashboardTab },
        TabCase {
            "controllerDevices", domain::UserRole::controller, chainOf({ "main", "devices" }), dashboardTab },
        TabCase { "controllerPageInInputs", domain::UserRole::controller,
            chainOf({ "main", "inputs", "group_details" }), dashboardTab },
        TabCase {
            "controllerScenes", domain::UserRole::controller, chainOf({ "main", "scenes" }), dashboardTab },
        TabCase { "controllerDashboardPage", domain::UserRole::controller,
            chainOf({ "main", "dashboard", "backups" }),
            chainOf({ "QuorvaneSessionRootRoute", "DashboardTabRouter", "EmptyRouter", "BackupsRoute" }) },
        TabCase { "controllerMore", domain::UserRole::controller, chainOf({ "main", "more" }),
            chainOf({ "QuorvaneSessionRootRoute", "MoreTabRouter", "EmptyRouter", "MoreRoute" }) },
        TabCase { "nobodyLoggedIn", std::nullopt, chainOf({ "main", "scenes" }), dashboardTab }),
    [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

TEST_F(AppRouterTest, aTabSwitchOfAControllerUserStaysOnTheShownTab)
{
    loginState->logInAs(domain::UserRole::controller);
    root->navigatePath(chainOf({ "main" }));
    auto* tabs = root->topPage()->findChild<ui::TabsRouterView*>();
    QList<int> switchedTo;
    // Connected before the first attempt, so that a refused switch which moved away and came back
    // would also be recorded.
    QObject::connect(tabs, &ui::TabsRouterView::activeIndexChanged,
        [&switchedTo](int index) { switchedTo.append(index); });
    for (int index = 1; index <= 4; ++index)
        tabs->setActiveIndex(index);
    // The path is relative to the tabs, hence without "main". It checks that a path is refused in
    // the same way as an index.
    tabs->navigatePath(chainOf({ "scenes" }));
    EXPECT_EQ(tabs->activeIndex(), 0);
    EXPECT_TRUE(switchedTo.isEmpty());
    // An allowed switch at the end shows that the recording works; without it the empty list above
    // could also come from a signal that is never sent.
    tabs->setActiveIndex(5);
    EXPECT_EQ(switchedTo, QList<int>({ 5 }));
}

TEST_F(AppRouterTest, splashIsReplacedSoBackNeverReturnsToIt)
{
    EXPECT_EQ(root->stackNames(), chainOf({ "SplashRoute" }));
    // Replacing keeps the stack at one entry, so the pop that follows has nothing to go back to,
    // returns false and leaves ConnectionRoute in place.
    root->replace(PageRouteInfo(routes::connection));
    EXPECT_EQ(root->stackNames(), chainOf({ "ConnectionRoute" }));
    EXPECT_FALSE(root->pop());
    root->push(PageRouteInfo(routes::sessionRoot));
    EXPECT_TRUE(root->pop());
    EXPECT_EQ(root->stackNames(), chainOf({ "ConnectionRoute" }));
}

TEST_F(AppRouterTest, pushFromAPageGoesToTheNearestStackThatKnowsTheRoute)
{
    login({});
    root->push(PageRouteInfo(routes::sessionRoot));
    auto* tabs = root->topPage()->findChild<ui::TabsRouterView*>();
    tabs->setActiveIndex(3);
    // The tab's stack holds a page that is a router itself, and that inner router holds the pages
    // of the tab.
    auto* inputs = qobject_cast<RouterView*>(tabs->tab(3)->topPage());
    ASSERT_NE(inputs, nullptr);
    auto* inputsPage = inputs->topPage();
    // Starts from the page's parent, the router that shows it, as a page would when it navigates.
    RouterView* nearest = qobject_cast<RouterView*>(inputsPage->parentWidget());
    // The inner router knows groupDetails and keeps it. It does not know connection, so that push
    // travels up to the root stack and lands above the session.
    nearest->push(PageRouteInfo(routes::groupDetails));
    nearest->push(PageRouteInfo(routes::connection));
    EXPECT_EQ(inputs->stackNames(), chainOf({ "InputOverviewRoute", "GroupDetailsRoute" }));
    EXPECT_EQ(root->stackNames(), chainOf({ "SplashRoute", "QuorvaneSessionRootRoute", "ConnectionRoute" }));
}

// A switch keeps the view and its tabs drawing, and leaves updates off where its caller turned them off.
TEST_F(AppRouterTest, aTabSwitchLeavesTheTabsDrawing)
{
    login({});
    root->push(PageRouteInfo(routes::sessionRoot));
    auto* tabs = root->topPage()->findChild<ui::TabsRouterView*>();
    tabs->setActiveIndex(3);
    tabs->setActiveIndex(0);
    EXPECT_TRUE(tabs->updatesEnabled());
    EXPECT_TRUE(tabs->tab(0)->updatesEnabled());
    EXPECT_TRUE(tabs->tab(3)->updatesEnabled());
    // With updates turned off by the caller, a switch has to restore the earlier setting and not
    // simply turn updates on.
    tabs->setUpdatesEnabled(false);
    tabs->setActiveIndex(3);
    EXPECT_FALSE(tabs->updatesEnabled());
    // Qt passes the setting down to children except those that were disabled explicitly, so a tab
    // that the switch itself had left disabled would show up here.
    tabs->setUpdatesEnabled(true);
    EXPECT_TRUE(tabs->tab(3)->updatesEnabled());
}

TEST_F(AppRouterTest, everyNavigationWritesOneLineWithTheRouteName)
{
    // Capturing starts after the fixture has put up SplashRoute, so only the two navigations below
    // are expected.
    const test::LogCapture log;
    root->replace(PageRouteInfo(routes::connection));
    root->push(PageRouteInfo(routes::sessionRoot));
    EXPECT_EQ(log.lines, chainOf({ "ConnectionRoute", "QuorvaneSessionRootRoute" }));
}

// Counts what the router tells it.
class WatchingPage : public QWidget, public ui::PageFocus
{
public:
    void pageFocusGained() override { events.append(QStringLiteral("gained")); }
    void pageFocusLost() override { events.append(QStringLiteral("lost")); }
    // Kept in order, so that a doubled or missing notification shows as well as a wrong one.
    QStringList events;
};

TEST_F(AppRouterTest, pageLearnsWhenItIsCoveredUncoveredAndItsWindowHidden)
{
    WatchingPage* watched = nullptr;
    router.setPageBuilder(routes::connection, [&watched](const PageRouteInfo&, const ui::RouteNode&) {
        watched = new WatchingPage;
        return watched;
    });
    // The window is still hidden here. Replacing and then showing must give a single "gained",
    // followed by "lost" for the push, "gained" for the pop and "lost" for hiding the window.
    root->replace(PageRouteInfo(routes::connection));
    window.show();
    root->push(PageRouteInfo(routes::imprint));
    root->pop();
    window.hide();
    EXPECT_EQ(watched->events, chainOf({ "gained", "lost", "gained", "lost" }));
}

// What takes the focus from a page in a tab of the session and what gives it back.
struct FocusCase
{
    const char* name;
    // Takes the base fixture because FocusTest needs this struct as its parameter and is declared
    // later. A row that needs more casts down to it.
    std::function<void(AppRouterTest&, RouterView& root, ui::TabsRouterView& tabs)> cover;
    std::function<void(AppRouterTest&, RouterView& root, ui::TabsRouterView& tabs)> uncover;
    QStringList events;
};

class FocusTest : public AppRouterTest, public ::testing::WithParamInterface<FocusCase>
{
public:
    // Opens the protected window to the lambdas in the rows, which are not members of the fixture.
    QWidget& shownWindow() { return window; }
};

TEST_P(FocusTest, pageHasTheFocusOnlyWhileItIsWhollyVisible)
{
    WatchingPage* watched = nullptr;
    router.setPageBuilder(routes::inputOverview, [&watched](const PageRouteInfo&, const ui::RouteNode&) {
        watched = new WatchingPage;
        return watched;
    });
    login({});
    window.resize(400, 300);
    window.show();
    root->push(PageRouteInfo(routes::sessionRoot));
    auto* tabs = root->topPage()->findChild<ui::TabsRouterView*>();
    // Opening the tab builds its page, so the pointer is set only after this call. It also brings
    // the first "gained" that starts every expected list.
    ASSERT_TRUE(tabs->showTab(routes::inputsTab));
    ASSERT_NE(watched, nullptr);
    GetParam().cover(*this, *root, *tabs);
    GetParam().uncover(*this, *root, *tabs);
    EXPECT_EQ(watched->events, GetParam().events);
}

// The stack of pages of the shown tab.
RouterView& pagesOf(ui::TabsRouterView& tabs)
{
    // Needs an active tab whose top page is a router, as the tabs of the session have.
    return *qobject_cast<RouterView*>(tabs.tab(tabs.activeIndex())->topPage());
}

// Makes a cover or uncover step for one tab. The name is captured by value because the step runs
// long after this call has returned.
const auto showTab = [](const QString& name) {
    return [name](AppRouterTest&, RouterView&, ui::TabsRouterView& tabs) { tabs.showTab(name); };
};

// Four rows take the focus away and return it. A dialog in the overlay layer and choosing the
// shown tab again must cause no event, so these two rows expect only the first "gained".
INSTANTIATE_TEST_SUITE_P(Coverings, FocusTest,
    ::testing::Values(FocusCase { "anotherPage",
                          [](AppRouterTest&, RouterView& root, ui::TabsRouterView&) {
                              root.push(PageRouteInfo(routes::imprint));
                          },
                          [](AppRouterTest&, RouterView& root, ui::TabsRouterView&) { root.pop(); },
                          chainOf({ "gained", "lost", "gained" }) },
        FocusCase { "anotherTab", showTab(routes::dashboardTab), showTab(routes::inputsTab),
            chainOf({ "gained", "lost", "gained" }) },
        FocusCase { "pageInTheSameTab",
            [](AppRouterTest&, RouterView&, ui::TabsRouterView& tabs) {
                pagesOf(tabs).push(PageRouteInfo(routes::groupDetails));
            },
            [](AppRouterTest&, RouterView&, ui::TabsRouterView& tabs) { pagesOf(tabs).pop(); },
            chainOf({ "gained", "lost", "gained" }) },
        FocusCase { "minimisedWindow",
            [](AppRouterTest& test, RouterView&, ui::TabsRouterView&) {
                // The cast holds because the test body passes itself, which is a FocusTest.
                static_cast<FocusTest&>(test).shownWindow().showMinimized();
            },
            [](AppRouterTest& test, RouterView&, ui::TabsRouterView&) {
                static_cast<FocusTest&>(test).shownWindow().showNormal();
            },
            chainOf({ "gained", "lost", "gained" }) },
        FocusCase { "dialogOverThePage",
            [](AppRouterTest&, RouterView& root, ui::TabsRouterView&) {
                ui::OmOverlayLayer::of(&root)->push(new QWidget, ui::OmOverlayRoute::Edge::centre, 0);
            },
            [](AppRouterTest&, RouterView& root, ui::TabsRouterView&) { ui::OmOverlayLayer::pop(&root); },
            chainOf({ "gained" }) },
        FocusCase { "sameTabChosenAgain", showTab(routes::inputsTab), showTab(routes::inputsTab),
            chainOf({ "gained" }) }),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

} // namespace
