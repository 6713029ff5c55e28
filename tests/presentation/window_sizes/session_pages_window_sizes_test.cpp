#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/group_page_tile.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_groups_tab.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "support/controller/realistic_installation.h"
#include "support/ui/screen/screen_fixture.h"

#include <QScrollArea>

#include <functional>

namespace {

// The session's pages with a create button in windows of several sizes, over the realistic installation
// (four groups, three scenes): what a page shows stays in the room the menu bar leaves.
class SessionPagesWindowSizesTest : public test::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        test::installRealisticScheduledInstallation(*controller);
    }

    // The window less the menu bar: above a bar along the bottom, right of the rail.
    QRect room() const
    {
        const QWidget* bar = find(QStringLiteral("Menubar"));
        const QRect barRect(bar->mapTo(&root(), QPoint(0, 0)), bar->size());
        QRect room = root().rect();
        if (barRect.width() == room.width())
            room.setBottom(barRect.top() - 1);
        else
            room.setLeft(barRect.right() + 1);
        return room;
    }

    // `widget` lies wholly in the room, and a click at its centre reaches it.
    void expectReachable(QWidget* widget) const
    {
        ASSERT_TRUE(widget);
        const QRect shown(widget->mapTo(&root(), QPoint(0, 0)), widget->size());
        EXPECT_EQ(QRectF(room().intersected(shown)), QRectF(shown)) << widget->objectName();
        const QWidget* hit = root().childAt(shown.center());
        EXPECT_TRUE(hit && (hit == widget || widget->isAncestorOf(hit)))
            << widget->objectName() << ": a click at its centre lands on "
            << (hit ? hit->objectName() : QStringLiteral("nothing"));
    }

    QWidget* lastGroupTile() const
    {
        const auto* tab = find<ui::OverviewGroupsTab>(QStringLiteral("InputOverviewPageGroupsSection"));
        const QList<ui::GroupPageTile*> tiles = tab ? tab->tiles() : QList<ui::GroupPageTile*>();
        return tiles.size() == 4 && !tiles.last()->isLoading() ? tiles.last() : nullptr;
    }
    QWidget* lastSceneTile() const { return find(QStringLiteral("SceneTile_2")); }

    // Every scroll area around `widget`, innermost first, scrolls it into its view.
    static void scrollTo(QWidget* widget)
    {
        for (QWidget* level = widget->parentWidget(); level; level = level->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(level))
                area->ensureWidgetVisible(widget, 0, 0);
        }
    }
};

TEST_F(SessionPagesWindowSizesTest, theCreateButtonAndTheLastTileCanBeReachedAboveTheMenuBar)
{
    logInToSessionRoot();
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("DashboardPage")) != nullptr; }, std::chrono::seconds(20)));
    const struct
    {
        const char* name;
        QSize window;
        QString tab;
        std::function<QWidget*()> lastTile;
    } rows[] = {
        { "groups_800x600", { 800, 600 }, ui::routes::inputsTab, [this] { return lastGroupTile(); } },
        { "scenes_800x600", { 800, 600 }, ui::routes::scenesTab, [this] { return lastSceneTile(); } },
        { "groups_1280x900", { 1280, 900 }, ui::routes::inputsTab, [this] { return lastGroupTile(); } },
        { "scenes_1280x900", { 1280, 900 }, ui::routes::scenesTab, [this] { return lastSceneTile(); } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        resizeWindow(row.window);
        sessionRoot()->tabsRouter().showTab(row.tab);
        ASSERT_TRUE(waitUntil([&row] { return row.lastTile() != nullptr; }));
        ASSERT_TRUE(waitUntilQuiet());
        resizeWindow(row.window);
        expectReachable(find(QStringLiteral("FloatingActionButton")));
        QWidget* last = row.lastTile();
        scrollTo(last);
        expectReachable(last);
        shoot(QString::fromLatin1(row.name));
    }
}

} // namespace
