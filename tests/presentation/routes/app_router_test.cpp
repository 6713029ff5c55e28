#include "presentation/utils/routes/app_router.h"

#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/registry/service_locator.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/page_focus.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "support/log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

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
    while (current && !current->stackNames().isEmpty()) {
        chain.append(current->stackNames().constLast());
        QWidget* top = current->topPage();
        if (auto* nested = qobject_cast<const RouterView*>(top)) {
            current = nested;
        } else if (auto* tabs = top->findChild<ui::TabsRouterView*>()) {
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

std::shared_ptr<domain::Quorvane> controllerWith(foundation::OrderedSet<domain::QuorvaneFeature> features)
{
    return std::make_shared<domain::Quorvane>(domain::Quorvane::Fields {
        .address = domain::QuorvaneAddress(domain::IP(QStringLiteral("10.0.0.5"))),
        .username = domain::Username(QStringLiteral("administrator")),
        .password = domain::Password(QStringLiteral("pandoret")),
        .features = std::move(features),
    });
}

class AppRouterTest : public ::testing::Test
{
protected:
    void TearDown() override { delete root; }

    void login(foundation::OrderedSet<domain::QuorvaneFeature> features)
    {
        registry.registerSingleton<domain::Quorvane>(controllerWith(std::move(features)));
    }

    foundation::ServiceLocator registry;
    ui::AppRouter router { registry };
    RouterView* root = router.createRootView();
};

const QStringList session = chainOf({ "QuorvaneSessionRootRoute" });

struct PathCase
{
    const char* name;
    QStringList path;
    QStringList visible;
};

class PathTest : public AppRouterTest, public ::testing::WithParamInterface<PathCase>
{
};

TEST_P(PathTest, showsThePageThePathLeadsTo)
{
    login({ domain::QuorvaneFeature::apex });
    root->navigatePath(GetParam().path);
    EXPECT_EQ(visibleChain(*root), GetParam().visible);
}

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
    login({ domain::QuorvaneFeature::wifi });
    root->navigatePath(chainOf({ "main", "devices" }));
    EXPECT_EQ(visibleChain(*root),
        chainOf({ "QuorvaneSessionRootRoute", "DevicesTabRouter", "EmptyRouter",
            "DeviceInterfaceDetailsRoute" }));
}

TEST_F(AppRouterTest, devicesGuardWithoutLoginRecordStopsTheNavigation)
{
    root->navigatePath(chainOf({ "main", "devices" }));
    EXPECT_EQ(
        visibleChain(*root), chainOf({ "QuorvaneSessionRootRoute", "DevicesTabRouter", "EmptyRouter" }));
}

TEST_F(AppRouterTest, splashIsReplacedSoBackNeverReturnsToIt)
{
    EXPECT_EQ(root->stackNames(), chainOf({ "SplashRoute" }));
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
    auto* inputs = qobject_cast<RouterView*>(tabs->tab(3)->topPage());
    ASSERT_NE(inputs, nullptr);
    auto* inputsPage = inputs->topPage();
    RouterView* nearest = qobject_cast<RouterView*>(inputsPage->parentWidget());
    nearest->push(PageRouteInfo(routes::groupDetails));
    nearest->push(PageRouteInfo(routes::connection));
    EXPECT_EQ(inputs->stackNames(), chainOf({ "InputOverviewRoute", "GroupDetailsRoute" }));
    EXPECT_EQ(root->stackNames(), chainOf({ "SplashRoute", "QuorvaneSessionRootRoute", "ConnectionRoute" }));
}

TEST_F(AppRouterTest, everyNavigationWritesOneLineWithTheRouteName)
{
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
    QStringList events;
};

TEST_F(AppRouterTest, pageLearnsWhenItIsCoveredUncoveredAndItsWindowHidden)
{
    WatchingPage* watched = nullptr;
    router.setPageBuilder(routes::connection, [&watched](const PageRouteInfo&, const ui::RouteNode&) {
        watched = new WatchingPage;
        return watched;
    });
    root->replace(PageRouteInfo(routes::connection));
    root->show();
    root->push(PageRouteInfo(routes::imprint));
    root->pop();
    root->hide();
    EXPECT_EQ(watched->events, chainOf({ "gained", "gained", "lost", "gained", "lost" }));
}

} // namespace
