/*
 * Builds app bars and tab bars in the fixture's window and checks what they show and how they
 * react to clicks and keys. Most tests fill an OmAppBar::Options, hand the new widget to add, and
 * then look up parts by object name, so those names are part of what is checked. Tests that depend
 * on the window's size call openWindow before they build the widget.
 */
#include "kit_fixture.h"

#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"

namespace {

using namespace ui;

// The "given" property records which widget the caller passed in, apart from its object name,
// which the bar may set. That lets a test compare the key a widget ended up with to the place it
// came from.
QWidget* action(const char* name)
{
    auto* widget = new QWidget;
    widget->setProperty("given", QString::fromLatin1(name));
    widget->setFixedSize(30, 30);
    return widget;
}

TEST_F(KitFixture, AppBarKeysActionsByTheirGivenPlaceAndShowsTheFirstRightmost)
{
    OmAppBar::Options options;
    options.title = QStringLiteral("Groups");
    options.actions
        = { action("first"), action("second"), action("third"), action("fourth"), action("fifth") };
    add(new OmAppBar(options));
    // The pairs follow the order of options.actions. The fifth action gets the key
    // "AppBarDefaultButton" instead of a numbered one.
    const QList<std::pair<const char*, const char*>> expected = { { "AppBarActionButton", "first" },
        { "AppBarSecondActionButton", "second" }, { "AppBarThirdActionButton", "third" },
        { "AppBarFourthActionButton", "fourth" }, { "AppBarDefaultButton", "fifth" } };
    // Starting at the window's width lets the first action pass the same check as the others.
    // After that each action must lie strictly left of the one before it, so the first ends up
    // rightmost.
    int previousX = window->width();
    for (const auto& [key, given] : expected) {
        QWidget* widget = find(key);
        ASSERT_NE(widget, nullptr) << key;
        EXPECT_EQ(widget->property("given").toString(), QString::fromLatin1(given));
        EXPECT_LT(widget->x(), previousX) << key;
        previousX = widget->x();
    }
}

TEST_F(KitFixture, AnActionsOwnKeyWinsOverItsPlace)
{
    QWidget* menu = action("menu");
    menu->setObjectName(QStringLiteral("PageMenuButton"));
    OmAppBar::Options options;
    options.actions = { menu, action("second") };
    add(new OmAppBar(options));
    EXPECT_EQ(find("PageMenuButton"), menu);
    // The named action still uses up the first place: the second action keeps the second key and
    // does not move up to "AppBarActionButton".
    EXPECT_EQ(find("AppBarActionButton"), nullptr);
    ASSERT_NE(find("AppBarSecondActionButton"), nullptr);
}

struct TitleCase
{
    const char* name;
    const char* title;
    const char* subtitle;
    bool showsTitle;
    bool showsSubtitle;
};

class AppBarTitle : public KitFixture, public testing::WithParamInterface<TitleCase>
{
};

// An empty string counts as a part not given. The "none" row expects both labels to be missing
// from the window, not present and blank.
TEST_P(AppBarTitle, ShowsOnlyTheGivenParts)
{
    OmAppBar::Options options;
    options.title = QString::fromLatin1(GetParam().title);
    options.subtitle = QString::fromLatin1(GetParam().subtitle);
    add(new OmAppBar(options));
    EXPECT_EQ(find("OmAppBarTitle") != nullptr, GetParam().showsTitle);
    EXPECT_EQ(find("OmAppBarSubTitle") != nullptr, GetParam().showsSubtitle);
}

INSTANTIATE_TEST_SUITE_P(Titles, AppBarTitle,
    testing::Values(TitleCase { "none", "", "", false, false },
        TitleCase { "title", "Scenes", "", true, false },
        TitleCase { "subtitleOnly", "", "Floor 1", false, true },
        TitleCase { "both", "Scenes", "Floor 1", true, true }),
    [](const auto& info) { return std::string(info.param.name); });

struct TitleSizeCase
{
    QSize window;
    double titleSize;
};

class AppBarTitleSize : public KitFixture, public testing::WithParamInterface<TitleSizeCase>
{
};

TEST_P(AppBarTitleSize, TabletsAloneGetTheLargeTitle)
{
    openWindow(GetParam().window);
    OmAppBar::Options options;
    options.title = QStringLiteral("Dashboard");
    add(new OmAppBar(options, window.get()));
    EXPECT_EQ(find<OmLabel>("OmAppBarTitle")->resolvedStyle().size, GetParam().titleSize);
}

// The size does not simply grow with the window: 1280 x 900 gives 30, while both the larger 1920 x
// 1080 and the smaller 640 x 480 give 20.
INSTANTIATE_TEST_SUITE_P(Windows, AppBarTitleSize,
    testing::Values(TitleSizeCase { { 1280, 900 }, 30 }, TitleSizeCase { { 1920, 1080 }, 20 },
        TitleSizeCase { { 640, 480 }, 20 }));

TEST_F(KitFixture, BackButtonCallsOnBackOrAsksTheRouter)
{
    int backs = 0;
    OmAppBar::Options options;
    options.showBackButton = true;
    options.onBack = [&backs] { ++backs; };
    add(new OmAppBar(options));
    QTest::mouseClick(find("AppBarBackButton"), Qt::LeftButton);
    EXPECT_EQ(backs, 1);

    OmAppBar::Options plain;
    plain.showBackButton = true;
    // Without an onBack callback the click has to come out as the backRequested signal instead.
    auto* bar = new OmAppBar(plain);
    int requests = 0;
    QObject::connect(bar, &OmAppBar::backRequested, [&requests] { ++requests; });
    add(bar);
    // The search starts at this bar because the first bar was added to the same window and has a
    // button with the same name.
    QTest::mouseClick(bar->findChild<QWidget*>(QStringLiteral("AppBarBackButton")), Qt::LeftButton);
    EXPECT_EQ(requests, 1);
}

TEST_F(KitFixture, ActionButtonDropsItsLabelOnPhones)
{
    openWindow({ 640, 480 });
    auto* phoneAction = add(new OmAppBarActionButton(QStringLiteral("Add"), AppIcons::addCircle, [] {}));
    QTest::qWait(1);
    EXPECT_EQ(phoneAction->button()->labelWidget(), nullptr);
    openWindow({ 1280, 900 });
    auto* tabletAction = add(new OmAppBarActionButton(QStringLiteral("Add"), AppIcons::addCircle, [] {}));
    ASSERT_NE(tabletAction->button()->labelWidget(), nullptr);
    EXPECT_EQ(tabletAction->button()->labelWidget()->text(), QStringLiteral("Add"));
}

TEST_F(KitFixture, TabBarSwitchesByClickAndArrowKeys)
{
    auto* bar = add(new OmTabBar);
    QList<int> changes;
    // Connected before any tab is added, because the first addTab already selects tab 0 and that
    // change is the first entry expected in the list.
    QObject::connect(bar, &OmTabBar::currentChanged, [&changes](int index) { changes << index; });
    bar->addTab(new OmTab(AppIcons::groups, QStringLiteral("Groups")));
    bar->addTab(new OmTab(AppIcons::sceneDefault, QStringLiteral("Scenes")));
    // This tab has no icon and sets the last flag. It is the one expected to carry the error
    // badge, while tab 0 has none.
    bar->addTab(new OmTab(std::nullopt, QStringLiteral("Inputs"), false, true));
    QTest::qWait(1);
    EXPECT_EQ(bar->currentIndex(), 0);

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tab(2)->geometry().center());
    EXPECT_EQ(bar->currentIndex(), 2);
    EXPECT_TRUE(bar->tab(2)->isSelected());
    EXPECT_FALSE(bar->tab(0)->isSelected());
    bar->setFocus();
    // The click selects 2, Left goes to 1 and Right back to 2. The last Right is already at the
    // end, so it neither wraps round to 0 nor reports again, which leaves 0, 2, 1, 2.
    QTest::keyClick(bar, Qt::Key_Left);
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(changes, (QList<int> { 0, 2, 1, 2 }));
    EXPECT_EQ(bar->tab(2)->findChildren<QWidget*>(QStringLiteral("OmTabErrorBadge")).size(), 1);
    EXPECT_EQ(bar->tab(0)->findChildren<QWidget*>(QStringLiteral("OmTabErrorBadge")).size(), 0);
}

TEST_F(KitFixture, TabHidesItsLabelOnPhonesOnlyWhenAsked)
{
    openWindow({ 640, 480 });
    // Both tabs sit in the same small window and differ in the third argument, which decides
    // whether the label goes away there.
    auto* hidden = add(new OmTab(AppIcons::groups, QStringLiteral("Groups"), true));
    auto* shown = add(new OmTab(AppIcons::groups, QStringLiteral("Scenes"), false));
    QTest::qWait(1);
    EXPECT_FALSE(hidden->showsLabel());
    EXPECT_TRUE(shown->showsLabel());
}

} // namespace
