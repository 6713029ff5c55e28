#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/quorvane_system/user_management/get_users_cubit.h"
#include "presentation/administration/dashboard_tab.h"
#include "presentation/quorvane_session/input_management/group_details_page/group_details_group_section.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/read_again_if_failed.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/group_details_route_args.h"
#include "presentation/utils/routes/args/scene_details_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "support/ui/screen/screen_fixture.h"

#include <QTest>

#include <cctype>
#include <functional>

namespace {

using namespace std::chrono_literals;

// The whole configuration read after the login fills the lists' caches; without it each list reads its own.
const QString groupReads = QStringLiteral("rest\\?showChildren|rest/devices/lights/groups.*");
const QString sceneReads = QStringLiteral("rest\\?showChildren|rest/devices/scenes.*");
const QString lightReads = QStringLiteral("rest\\?showChildren|rest/devices/lights");

class ListRetryTest;

// A page that shows a list, and what the user sees of it.
struct PageRow
{
    const char* name;
    // The reads (GET, path matched completely) that fail from before the login until the fault clears.
    QString failingReads;
    // Logs in and opens the page.
    std::function<void(ListRetryTest&)> open;
    // The page shows what it shows for the list in error.
    std::function<bool(ListRetryTest&)> showsFailure;
    // The page shows the list.
    std::function<bool(ListRetryTest&)> showsList;
};

// A session over the demo installation whose list reads fail until the test clears the fault.
class ListRetryTest : public test::ScreenFixture, public ::testing::WithParamInterface<std::size_t>
{
public:
    using ScreenFixture::find;
    using ScreenFixture::sessionRoot;
    using ScreenFixture::waitUntil;

    // The session's holder of that type.
    template <typename Holder> std::shared_ptr<Holder> session() const
    {
        return ui::HolderProvider::read<Holder>(*sessionRoot());
    }
    template <typename Holder> bool sessionListFailed() const
    {
        return ui::readFailed(session<Holder>()->state());
    }

    void openDashboard()
    {
        logInToSessionRoot();
        ASSERT_TRUE(waitUntil(
            [this] { return find(QStringLiteral("DashboardPage")) != nullptr; }, std::chrono::seconds(20)));
    }
    // Opens the tab of that menu bar tile from the dashboard.
    void openTab(const QString& tile, const QString& shown)
    {
        ASSERT_NO_FATAL_FAILURE(openDashboard());
        clickCentre(find(tile));
        ASSERT_TRUE(waitUntil([this, shown] { return find(shown) != nullptr; })) << shown.toStdString();
    }
    // A click where the user sees the widget: on its tappable area when it has one.
    static void clickCentre(QWidget* widget)
    {
        ASSERT_TRUE(widget);
        QWidget* target = widget;
        if (auto* well = widget->findChild<ui::OmInkWell*>())
            target = well;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    // The widget of that name stands in the window but is hidden.
    bool hiddenNamed(const QString& name) const
    {
        const auto* widget = root().findChild<QWidget*>(name);
        return widget && !widget->isVisible();
    }
    // A label of that name shows `text`.
    bool showsText(const QString& name, const QString& text) const
    {
        for (const auto* label : root().findChildren<ui::OmLabel*>(name)) {
            if (label->isVisible() && label->text() == text)
                return true;
        }
        return false;
    }
    bool showsBrightScene() const
    {
        return showsText(QStringLiteral("SceneTileName"), QStringLiteral("Bright"));
    }
    QString devicesBadge() const
    {
        auto* badge = find<ui::OmLabel>(QStringLiteral("MenuTileBadge"));
        return badge ? badge->text() : QString();
    }
    bool userListed(const QString& name) const
    {
        QWidget* list = find(QStringLiteral("UserManagementUserList"));
        if (!list)
            return false;
        for (const auto* label : list->findChildren<ui::OmLabel*>(QStringLiteral("UserTileName"))) {
            if (label->text() == name)
                return true;
        }
        return false;
    }
    bool usersFailed() const
    {
        QWidget* page = find(QStringLiteral("UserManagementOverviewPage"));
        return page && ui::readFailed(ui::HolderProvider::read<app::GetUsersCubit>(*page)->state());
    }
    // The group details' section shows the groups the luminaires can move to.
    bool showsTargetGroups() const
    {
        const auto* section = find<ui::GroupDetailsGroupSection>(QStringLiteral("GroupDetailsGroupSection"));
        return section && section->tile(0);
    }

    // Another page covers the session and goes again, as the imprint does.
    void leaveAndComeBack()
    {
        coverTopPage();
        ASSERT_TRUE(waitUntil([this] { return rootStack().last() == ui::routes::imprint; }));
        QTest::qWait(100);
        uncoverTopPage();
    }
};

const std::vector<PageRow>& pages()
{
    static const std::vector<PageRow> rows {
        { "dashboard scenes", sceneReads, [](ListRetryTest& t) { t.openDashboard(); },
            [](ListRetryTest& t) {
                return t.hiddenNamed(QStringLiteral("SceneSection"))
                    && t.sessionListFailed<app::GetScenesCubit>();
            },
            [](ListRetryTest& t) { return t.showsBrightScene(); } },
        { "dashboard devices badge", lightReads, [](ListRetryTest& t) { t.openDashboard(); },
            [](ListRetryTest& t) {
                return t.devicesBadge().isEmpty() && t.sessionListFailed<app::GetPhysicalDevicesCubit>();
            },
            [](ListRetryTest& t) { return t.devicesBadge() == QStringLiteral("1"); } },
        { "scenes overview", sceneReads,
            [](ListRetryTest& t) {
                t.openTab(QStringLiteral("ScenePageIcon"), QStringLiteral("SceneOverviewRoute"));
            },
            // The grid keeps its loading tile.
            [](ListRetryTest& t) {
                return !t.showsBrightScene() && t.sessionListFailed<app::GetScenesCubit>();
            },
            [](ListRetryTest& t) { return t.showsBrightScene(); } },
        { "scene details", groupReads,
            [](ListRetryTest& t) {
                t.openTab(QStringLiteral("ScenePageIcon"), QStringLiteral("SceneOverviewRoute"));
                // As a tap on its tile opens it: the grid has no scenes while the groups fail.
                const domain::LightScene bright(QString(), QStringLiteral("s1"),
                    domain::Name::withoutValidation(QStringLiteral("Bright")), {});
                ui::RouterView::around(*t.find(QStringLiteral("SceneOverviewRoute")))
                    ->push(ui::PageRouteInfo(
                        ui::routes::sceneDetails, std::make_shared<const ui::SceneDetailsRouteArgs>(bright)));
                ASSERT_TRUE(
                    t.waitUntil([&t] { return t.find(QStringLiteral("SceneDetailsRoute")) != nullptr; }));
            },
            [](ListRetryTest& t) {
                return !t.find(QStringLiteral("GroupTileScenes_0"))
                    && t.sessionListFailed<app::GetGroupsCubit>()
                    && t.sessionListFailed<app::GetScenesCubit>();
            },
            [](ListRetryTest& t) { return t.find(QStringLiteral("GroupTileScenes_0")) != nullptr; } },
        { "inputs groups tab", groupReads,
            [](ListRetryTest& t) {
                t.openTab(QStringLiteral("InputsPageIcon"), QStringLiteral("InputOverviewPageGroupsSection"));
            },
            [](ListRetryTest& t) {
                return !t.find(QStringLiteral("GroupPageTile_0"))
                    && t.sessionListFailed<app::GetGroupsCubit>();
            },
            [](ListRetryTest& t) { return t.find(QStringLiteral("GroupPageTile_0")) != nullptr; } },
        { "inputs unassigned lights", lightReads,
            [](ListRetryTest& t) {
                t.openTab(QStringLiteral("InputsPageIcon"), QStringLiteral("GroupPageTile_0"));
            },
            [](ListRetryTest& t) {
                return !t.find(QStringLiteral("UnassignedLightsTile"))
                    && t.sessionListFailed<app::GetUnassignedLightsCubit>();
            },
            [](ListRetryTest& t) { return t.find(QStringLiteral("UnassignedLightsTile")) != nullptr; } },
        { "group details", groupReads,
            [](ListRetryTest& t) {
                t.openTab(QStringLiteral("InputsPageIcon"), ui::routes::inputOverview);
                // As the unassigned luminaires' tile opens it; the tile needs the groups.
                ui::RouterView::around(*t.find(ui::routes::inputOverview))
                    ->push(ui::PageRouteInfo(
                        ui::routes::groupDetails, std::make_shared<const ui::GroupDetailsRouteArgs>()));
                ASSERT_TRUE(
                    t.waitUntil([&t] { return t.find(QStringLiteral("GroupDetailsPage")) != nullptr; }));
            },
            [](ListRetryTest& t) {
                return !t.showsTargetGroups() && t.sessionListFailed<app::GetGroupsCubit>();
            },
            [](ListRetryTest& t) { return t.showsTargetGroups(); } },
        { "user management", QStringLiteral("rest/system/users"),
            [](ListRetryTest& t) {
                t.openDashboard();
                test::dashboardTab(*t.sessionRoot())
                    .push(ui::PageRouteInfo(ui::routes::userManagementOverview));
            },
            [](ListRetryTest& t) {
                return !t.userListed(QStringLiteral("administrator")) && t.usersFailed();
            },
            [](ListRetryTest& t) { return t.userListed(QStringLiteral("administrator")); } },
        { "device details", lightReads,
            [](ListRetryTest& t) {
                t.openTab(QStringLiteral("DevicesPageIcon"), QStringLiteral("DeviceInterfaceDetails"));
            },
            [](ListRetryTest& t) {
                return !t.find(QStringLiteral("LightsSectionTitle"))
                    && t.sessionListFailed<app::GetPhysicalDevicesCubit>();
            },
            [](ListRetryTest& t) { return t.find(QStringLiteral("LightsSectionTitle")) != nullptr; } },
    };
    return rows;
}

// The page shows its failure while the reads fail; once they are well again, coming back to the page
// shows the list.
TEST_P(ListRetryTest, aListInErrorIsReadAgainWhenTheUserComesBack)
{
    const PageRow& page = pages().at(GetParam());
    controller->failEvery("GET", page.failingReads, 500);
    ASSERT_NO_FATAL_FAILURE(page.open(*this));
    ASSERT_TRUE(waitUntil([&] { return page.showsFailure(*this); }, 20s));
    // The page's own reads have ended, failed as well.
    ASSERT_TRUE(waitUntilQuiet());
    ASSERT_TRUE(page.showsFailure(*this));

    controller->clearInjected();
    ASSERT_NO_FATAL_FAILURE(leaveAndComeBack());
    EXPECT_TRUE(waitUntil([&] { return page.showsList(*this); }, 10s));
}

INSTANTIATE_TEST_SUITE_P(EveryPage, ListRetryTest, ::testing::Range<std::size_t>(0, pages().size()),
    [](const ::testing::TestParamInfo<std::size_t>& info) {
        std::string name = pages().at(info.param).name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
