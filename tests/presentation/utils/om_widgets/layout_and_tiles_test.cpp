#include "kit_fixture.h"

#include "presentation/utils/get_render_rect.h"

#include "presentation/utils/om_widgets/om_free_text.h"
#include "presentation/utils/om_widgets/om_grid_view.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_separated_sections.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/om_tile_icon.h"
#include "presentation/utils/om_widgets/space.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace {

using namespace ui;

struct FreeTextCase
{
    const char* text;
    const char* formatted;
};

class FreeText : public testing::TestWithParam<FreeTextCase>
{
};

TEST_P(FreeText, BreaksIntoTwoLinesOfAbout22Characters)
{
    EXPECT_EQ(
        OmFreeText::formatText(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().formatted));
}

INSTANTIATE_TEST_SUITE_P(Texts, FreeText,
    testing::Values(FreeTextCase { "Meeting room lights 1", "Meeting room lights 1" },
        FreeTextCase { "Kitchen lighting north side", "Kitchen lighting\nnorth side" },
        FreeTextCase { "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTU-\nVWXY" },
        FreeTextCase { "Extraordinarilylongword a b", "a b\nExtraordinarilylongword" },
        FreeTextCase { "Hall Hall corridor lights east", "Hall Hall corridor\nlights east" }));

struct GridCase
{
    OmGridViewTileWidth tileWidth;
    int columns;
};

class Grid : public KitFixture, public testing::WithParamInterface<GridCase>
{
};

TEST_P(Grid, ColumnsFollowTheWindowWidthAndTileClass)
{
    openWindow({ 640, 480 });
    OmGridView::Options options;
    options.tileWidth = GetParam().tileWidth;
    options.key = QStringLiteral("GroupOverviewGridView");
    auto* grid = add(OmGridView::builder(
        window.get(), [](int) { return new QLabel(QStringLiteral("t")); }, 5, 120, options));
    EXPECT_EQ(grid->columns(), GetParam().columns);
    EXPECT_EQ(find<OmGridView>("GroupOverviewGridView"), grid);
    // Tiles of one row share a top edge; the next row starts below them.
    if (GetParam().columns > 1) {
        EXPECT_EQ(grid->item(0)->y(), grid->item(1)->y());
    }
    EXPECT_GT(grid->item(GetParam().columns)->y(), grid->item(0)->y());
}

INSTANTIATE_TEST_SUITE_P(TileWidths, Grid,
    testing::Values(GridCase { OmGridViewTileWidth::single, 4 }, GridCase { OmGridViewTileWidth::double_, 2 },
        GridCase { OmGridViewTileWidth::triple, 1 }));

// A tile whose content needs a cell wider than a fourth of a 640 pixel window.
QWidget* wideTile(int)
{
    auto* tile = new QWidget;
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    content->setMinimumWidth(250);
    row->addWidget(content);
    return tile;
}

class GridInAScrollingPage : public KitFixture
{
protected:
    // The grid in a page that scrolls, in a window of its own, below a part `above` pixels high.
    OmGridView* inAScrollingPage(QSize window, const OmGridView::ItemBuilder& tile, int count,
        OmGridView::Options options, int above = 0)
    {
        openWindow(window);
        auto* grid = OmGridView::builder(this->window.get(), tile, count, 120, std::move(options));
        auto* page = new QWidget;
        auto* rows = new QVBoxLayout(page);
        if (above > 0)
            rows->addWidget(new VSpace(above));
        rows->addWidget(grid);
        scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setWidget(page);
        add(scroll);
        // The columns settle once the scroll bar has taken its width from the page.
        QTest::qWait(50);
        return grid;
    }
    void scrollToTheEnd()
    {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTest::qWait(50);
    }

    // A tile that notes its index in `built` when it is made.
    static std::function<QWidget*(int)> recordingTile(QList<int>& built)
    {
        return [&built](int index) {
            built.append(index);
            return new QLabel(QString::number(index));
        };
    }

    QScrollArea* scroll = nullptr;
};

// A page of hundreds of tiles builds those in the window's sight, and the others once scrolled to, each once.
TEST_F(GridInAScrollingPage, BuildsTheTilesInSightAndTheOthersOnceScrolledTo)
{
    QList<int> built;
    OmGridView::Options options;
    options.buildWhenSeen = true;
    const auto tile = recordingTile(built);
    auto* grid = inAScrollingPage({ 640, 480 }, tile, 200, options);

    const int columns = grid->columns();
    ASSERT_GT(columns, 1);
    EXPECT_TRUE(built.contains(0));
    EXPECT_EQ(grid->item(199), nullptr);
    EXPECT_LT(built.size(), 40) << "tiles out of sight were built";
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QTest::qWait(50);
    ASSERT_NE(grid->item(199), nullptr);
    EXPECT_TRUE(grid->item(199)->isVisible());
    // In its cell: the column of its index, as many row pitches down as its row.
    const QWidget* top = grid->item(199 % columns);
    EXPECT_EQ(grid->item(199)->x(), top->x());
    EXPECT_NEAR(grid->item(199)->y() - top->y(),
        199 / columns * (grid->item(columns)->y() - grid->item(0)->y()), 199 / columns);
    EXPECT_EQ(QSet<int>(built.cbegin(), built.cend()).size(), built.size()) << "a tile was built twice";
}

// Tiles built once seen count for the columns as they would with every tile built at once: fewer, wider
// columns where their content does not fit a narrower cell, also when they come into sight after the grid
// was laid out.
TEST_F(GridInAScrollingPage, TakesAsManyColumnsAsWithEveryTileBuiltAtOnce)
{
    const int allBuilt = inAScrollingPage({ 640, 480 }, wideTile, 40, {}, 2000)->columns();
    ASSERT_LT(allBuilt, 4) << "the tiles fit four columns: the case shows nothing";
    OmGridView::Options whenSeen;
    whenSeen.buildWhenSeen = true;
    OmGridView* grid = inAScrollingPage({ 640, 480 }, wideTile, 40, whenSeen, 2000);
    ASSERT_EQ(grid->item(0), nullptr) << "the grid was in sight at once";
    scrollToTheEnd();
    ASSERT_NE(grid->item(39), nullptr);
    EXPECT_EQ(grid->columns(), allBuilt);
}

// A grid placed anew while its page is hidden (a dashboard tab the user left), built after paint: the turn
// that shows the page again builds no tile (it shows the rest of the page), the next turns the tiles in
// sight; none where a section above, grown meanwhile, pushed the grid out of sight. Placed anew on the page
// in sight, the grid builds its tiles in sight at once, so that they never flash empty, unless it is the
// first grid of a page being shown (nothing there yet to flash): its first tiles wait for the next turn,
// those scrolled to come at once.
TEST_F(GridInAScrollingPage, WaitsForThePaintOnlyWhenPlacedWhileItsPageIsHiddenAndATurnAsItsFirstGrid)
{
    QList<int> built;
    OmGridView::Options options;
    options.buildWhenSeen = true;
    const auto tile = recordingTile(built);
    openWindow({ 640, 480 });
    auto* page = new QWidget;
    auto* rows = new QVBoxLayout(page);
    auto* section = new QWidget;
    auto* sectionRows = new QVBoxLayout(section);
    auto* above = new QWidget;
    above->setFixedHeight(0);
    sectionRows->addWidget(above);
    rows->addWidget(section);
    scroll = add(new QScrollArea);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    QTest::qWait(50);
    const struct
    {
        bool hidden;
        bool firstGrid;
        int above;
        bool inSight;
    } cases[] { { true, false, 10, true }, { true, false, 2000, false }, { false, false, 10, true },
        { false, true, 10, true } };
    OmGridView* grid = nullptr;
    for (const auto& row : cases) {
        scroll->setVisible(!row.hidden);
        built.clear();
        delete grid;
        above->setFixedHeight(row.above);
        QTest::qWait(50);
        options.buildAfterPaint = !row.firstGrid;
        options.firstAfterShow = row.firstGrid;
        grid = OmGridView::builder(page, tile, 200, 120, options);
        rows->addWidget(grid);
        if (row.hidden) {
            QTest::qWait(50);
            ASSERT_TRUE(built.isEmpty()) << "built while hidden";
            scroll->show();
            EXPECT_TRUE(built.isEmpty()) << "built in the turn that showed the page";
        } else {
            // The layout shows the grid in the next turn; the paint comes after it.
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(grid->item(0) == nullptr, row.firstGrid)
                << "built in the turn of the show: " << row.firstGrid;
        }
        QTest::qWait(100);
        EXPECT_EQ(grid->item(0) != nullptr, row.inSight) << row.above;
        if (!row.inSight) {
            EXPECT_TRUE(built.isEmpty()) << "built out of sight: " << built.size();
        }
        if (row.firstGrid) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            EXPECT_NE(grid->item(199), nullptr) << "the tiles scrolled to wait for a turn";
        }
    }
}

struct TileSizeCase
{
    int window;
    int grid;
    OmGridViewTileWidth tileWidth;
    std::optional<double> aspectRatio;
    double tileHeight;
    int columns;
    QSizeF tile;
};

// The narrowest tile of a width class: the kit's minimum column width per column it spans.
int minimumWidth(OmGridViewTileWidth tileWidth)
{
    const int span = tileWidth == OmGridViewTileWidth::single ? 1
        : tileWidth == OmGridViewTileWidth::double_           ? 2
                                                              : 3;
    return static_cast<int>(span * OmResponsive::minColumnWidth());
}

void PrintTo(const TileSizeCase& row, std::ostream* out)
{
    *out << "window " << row.window << ", grid " << row.grid << ", " << row.columns << " columns";
}

class GridTileSize : public KitFixture, public testing::WithParamInterface<TileSizeCase>
{
};

// In a grid narrower than the window the columns follow the grid's width, each tile at least as wide as
// its width class needs; tiles are as high as asked (or as the aspect ratio gives). A tile that needs its
// full height keeps it uncut, and rows do not overlap.
TEST_P(GridTileSize, TilesShareTheGridWidthAndKeepTheirHeight)
{
    const TileSizeCase& row = GetParam();
    openWindow({ row.window, 900 });
    OmGridView::Options options;
    options.tileWidth = row.tileWidth;
    options.aspectRatio = row.aspectRatio;
    const auto tile = [height = row.tile.height()](int) {
        auto* label = new QLabel(QStringLiteral("t"));
        label->setMinimumHeight(static_cast<int>(height));
        return label;
    };
    auto* grid = OmGridView::builder(window.get(), tile, row.columns + 1, row.tileHeight, options);
    grid->setFixedWidth(row.grid);
    add(grid);

    ASSERT_EQ(grid->columns(), row.columns);
    for (int i = 0; i <= row.columns; ++i) {
        const QRect cell = grid->item(i)->geometry();
        EXPECT_NEAR(cell.width(), row.tile.width(), 1) << "tile " << i;
        EXPECT_NEAR(cell.height(), row.tile.height(), 1) << "tile " << i;
        EXPECT_GE(cell.width(), minimumWidth(row.tileWidth)) << "tile " << i << " is squeezed";
        EXPECT_TRUE(QRect(QPoint(), grid->viewport()->size()).contains(cell)) << "tile " << i << " is cut";
    }
    EXPECT_GE(grid->item(row.columns)->y(), grid->item(0)->geometry().bottom() + 15) << "rows overlap";
}

INSTANTIATE_TEST_SUITE_P(Widths, GridTileSize,
    testing::Values(TileSizeCase { 1280, 1000, OmGridViewTileWidth::double_, {}, 250, 3, { 970.0 / 3, 250 } },
        TileSizeCase { 1920, 1800, OmGridViewTileWidth::double_, {}, 250, 6, { 287.5, 250 } },
        TileSizeCase { 640, 560, OmGridViewTileWidth::double_, {}, 120, 2, { 272.5, 120 } },
        TileSizeCase { 1280, 900, OmGridViewTileWidth::triple, {}, 170, 2, { 442.5, 170 } },
        TileSizeCase { 1280, 1200, OmGridViewTileWidth::single, 1.0, 150, 8, { 136.875, 136.875 } },
        TileSizeCase { 1280, 980, OmGridViewTileWidth::single, 1.0, 150, 6, { 905.0 / 6, 905.0 / 6 } },
        TileSizeCase { 640, 600, OmGridViewTileWidth::single, 2.0, 150, 4, { 138.75, 69.375 } }));

TEST(SeparatedSections, FlexOutsideZeroToHundredCountsAsFifty)
{
    for (const auto& [given, used] :
        { std::pair { 70, 70 }, { 0, 0 }, { 100, 100 }, { 101, 50 }, { -1, 50 } }) {
        OmSeparatedSections sections(new QWidget, new QWidget, new QWidget, given);
        EXPECT_EQ(sections.topStretch(), used) << given;
    }
}

TEST_F(KitFixture, InfoBubbleIsGreenInBothThemesAndRedForErrors)
{
    auto* ok = add(new OmInfoBubble(QStringLiteral("ONLINE"), false));
    auto* error = add(new OmInfoBubble(QStringLiteral("OFFLINE"), true));
    EXPECT_EQ(ok->fillColor(), argb(0xFF73BC0A));
    EXPECT_EQ(error->fillColor(), argb(0xFFCF0000));
    ThemeManager::instance().setThemeMode(ThemeMode::dark);
    ThemeManager::instance().finishAnimation();
    EXPECT_EQ(ok->fillColor(), argb(0xFF73BC0A));
    EXPECT_EQ(ok->label()->resolvedStyle().color, argb(0xFF2C2C2C));
}

// The heights of the fixed gaps in a column of the info tile, top to bottom.
QList<int> gapsOf(const QWidget* tile)
{
    QList<std::pair<int, int>> gaps;
    for (const Space* space : tile->findChildren<Space*>())
        if (space->isVertical())
            gaps << std::pair { space->y(), space->height() };
    std::sort(gaps.begin(), gaps.end());
    QList<int> heights;
    for (const auto& gap : gaps)
        heights << gap.second;
    return heights;
}

struct InfoTileCase
{
    const char* name;
    bool withIcon;
    bool withAction;
    bool rowLayout;
    bool showsIcon;
    QList<int> gaps;
};

class InfoTile : public KitFixture, public testing::WithParamInterface<InfoTileCase>
{
};

TEST_P(InfoTile, LaysOutTitleTextGapsAndAction)
{
    const InfoTileCase& c = GetParam();
    auto* tile = add(new OmInfoTile(QStringLiteral("No groups"), QStringLiteral("Create a group to start."),
        c.withIcon ? std::optional(AppIcons::groups) : std::nullopt,
        c.withAction ? new QLabel(QStringLiteral("action")) : nullptr, c.rowLayout));
    EXPECT_EQ(tile->showsIcon(), c.showsIcon);
    EXPECT_EQ(gapsOf(tile), c.gaps);
    // Title and text take the width beside the icon and the action: each stands on one line here.
    for (const OmLabel* label : { tile->titleLabel(), tile->textLabel() })
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text();
}

struct NarrowCase
{
    const char* text;
    int maxLines;
    // The word the label is made narrower than, and how many lines it then shows.
    const char* longWord;
    int lines;
};

void PrintTo(const NarrowCase& row, std::ostream* out)
{
    *out << '"' << row.text << "\" narrower than \"" << row.longWord << '"';
}

class NarrowLabel : public KitFixture, public testing::WithParamInterface<NarrowCase>
{
};

// Narrower than one of its words, a wrapping label breaks only between words and elides the long one: it
// never shows a word split over two lines ("Luminaire" / "s" on the dashboard's device tiles).
TEST_P(NarrowLabel, NeverSplitsAWordInside)
{
    const NarrowCase& c = GetParam();
    OmLabel label(QString::fromUtf8(c.text), OmTextExtension::bodyText);
    label.setWordWrap(true);
    label.setMaxLines(c.maxLines);
    const QFontMetricsF metrics(label.resolvedStyle().font());
    const int width = static_cast<int>(metrics.horizontalAdvance(QString::fromUtf8(c.longWord))) - 4;
    const int oneLine = label.heightForWidth(window->width());
    EXPECT_EQ(label.heightForWidth(width), c.lines * oneLine);
    label.resize(width, label.heightForWidth(width));
    EXPECT_TRUE(label.isTruncated());
}

INSTANTIATE_TEST_SUITE_P(Texts, NarrowLabel,
    testing::Values(NarrowCase { "Luminaires", 2, "Luminaires", 1 },
        NarrowCase { "Pushbutton couplers", 0, "Pushbutton", 2 },
        NarrowCase { "Tasterkoppler", 2, "Tasterkoppler", 1 },
        NarrowCase { "Keine weiteren Strukturelemente", 0, "Strukturelemente", 2 }));

struct RemeasureCase
{
    const char* name;
    std::function<void(OmLabel&)> change;
};

void PrintTo(const RemeasureCase& row, std::ostream* out)
{
    *out << row.name;
}

class RemeasuredLabel : public KitFixture, public testing::WithParamInterface<RemeasureCase>
{
protected:
    static OmLabel* wrapping(const QString& text)
    {
        auto* label = new OmLabel(text, OmTextExtension::bodyText);
        label->setWordWrap(true);
        return label;
    }
    // What layouts ask of a label, at a narrow and a wide width.
    static QList<int> measures(OmLabel& label)
    {
        return { label.sizeHint().width(), label.sizeHint().height(), label.minimumSizeHint().width(),
            label.heightForWidth(90), label.heightForWidth(400) };
    }
};

// A label measured before a change measures as one made with the change from the start.
TEST_P(RemeasuredLabel, MeasuresAsOneMadeThatWay)
{
    const QString text = QStringLiteral("Luminaires of the second floor");
    std::unique_ptr<OmLabel> changed(wrapping(text));
    measures(*changed);
    GetParam().change(*changed);
    std::unique_ptr<OmLabel> fresh(wrapping(text));
    GetParam().change(*fresh);
    EXPECT_EQ(measures(*changed), measures(*fresh));
}

INSTANTIATE_TEST_SUITE_P(Changes, RemeasuredLabel,
    testing::Values(RemeasureCase { "text",
                        [](OmLabel& label) {
                            label.setText(QStringLiteral("Pushbutton couplers of the whole building"));
                        } },
        RemeasureCase { "maxLines", [](OmLabel& label) { label.setMaxLines(1); } },
        RemeasureCase { "noWrap", [](OmLabel& label) { label.setWordWrap(false); } },
        RemeasureCase {
            "style", [](OmLabel& label) { label.setTextStyle(OmTextExtension::appBarTitleText); } },
        RemeasureCase { "size", [](OmLabel& label) { label.setSizeOverride(30); } }),
    [](const auto& info) { return std::string(info.param.name); });

// A theme may change a style's line spacing without a new style being set: the label's height follows it.
TEST_F(KitFixture, LabelHeightFollowsTheLineSpacingOfItsStyle)
{
    auto spacing = std::make_shared<double>(1.0);
    OmLabel label(QStringLiteral("Luminaires"), OmTextExtension::bodyText);
    label.setWordWrap(true);
    label.setStylePick([spacing](const OmTheme& theme) {
        TextStyle style = theme.text(OmTextExtension::bodyText);
        style.lineHeight = *spacing;
        return style;
    });
    const int single = label.heightForWidth(400);
    *spacing = 4.0;
    const int spaced = static_cast<int>(std::ceil(4.0 * label.resolvedStyle().size));
    EXPECT_GT(spaced, single);
    EXPECT_EQ(label.heightForWidth(400), spaced);
    EXPECT_EQ(label.sizeHint().height(), spaced);
}

INSTANTIATE_TEST_SUITE_P(Layouts, InfoTile,
    testing::Values(InfoTileCase { "plain", false, false, false, false, { 16, 16 } },
        InfoTileCase { "withAction", true, true, false, true, { 16, 16, 16 } },
        InfoTileCase { "rowIgnoresIcon", true, true, true, false, { 16 } }),
    [](const auto& info) { return std::string(info.param.name); });

struct WrapCase
{
    const char* text;
    const char* longestWord;
};

class WrappingLabel : public KitFixture, public testing::WithParamInterface<WrapCase>
{
};

// Squeezed by a wide neighbour, a wrapping label still keeps its longest word on one line.
TEST_P(WrappingLabel, IsNeverNarrowerThanItsLongestWord)
{
    auto* row = new QHBoxLayout;
    auto* label = new OmLabel(QString::fromUtf8(GetParam().text), OmTextExtension::infoTileText);
    label->setWordWrap(true);
    row->addWidget(label);
    auto* neighbour = new QWidget;
    neighbour->setMinimumWidth(window->width());
    row->addWidget(neighbour, 1);
    column->addLayout(row);
    QTest::qWait(1);
    const QFontMetricsF metrics(label->resolvedStyle().font());
    EXPECT_GE(label->width(), metrics.horizontalAdvance(QString::fromUtf8(GetParam().longestWord)));
}

INSTANTIATE_TEST_SUITE_P(Texts, WrappingLabel,
    testing::Values(WrapCase { "There are no rooms on the selected floor", "selected" },
        WrapCase { "Keine weiteren Strukturelemente", "Strukturelemente" },
        WrapCase { "Luminaires", "Luminaires" }));

struct TileIconCase
{
    const char* text;
    const char* shown;
};

class TileIconText : public testing::TestWithParam<TileIconCase>
{
};

TEST_P(TileIconText, ShowsAtMostTwoCharacters)
{
    const OmTileIcon icon(std::nullopt, QString::fromUtf8(GetParam().text), false);
    EXPECT_EQ(icon.shownText(), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Texts, TileIconText,
    testing::Values(TileIconCase { "TW", "TW" }, TileIconCase { "Long", "Lo" }, TileIconCase { "E", "E" },
        TileIconCase { " ", " " }));

TEST_F(KitFixture, TileIconIsGreenWhenSelectedElseInvertedPerTheme)
{
    auto* selected = add(new OmTileIcon(AppIcons::light, {}, true));
    auto* plain = add(new OmTileIcon(AppIcons::light, {}, false));
    EXPECT_EQ(selected->backgroundColor(), argb(0xFF73BC0A));
    EXPECT_EQ(plain->backgroundColor(), argb(0xFF000000));
    ThemeManager::instance().setThemeMode(ThemeMode::dark);
    ThemeManager::instance().finishAnimation();
    EXPECT_EQ(plain->backgroundColor(), argb(0xFF2C2C2C));
    EXPECT_EQ(plain->foregroundColor(), argb(0xFFFFFFFF));
}

TEST_F(KitFixture, TileBorderFollowsSelectionAndWidthClass)
{
    auto* tile = add(new OmTile(new QLabel(QStringLiteral("x")), false, true));
    EXPECT_EQ(tile->borderColor(), argb(0xFFE5E5E5));
    EXPECT_EQ(tile->padding(), QMarginsF(8, 8, 8, 8));
    EXPECT_EQ(tile->minimumWidth(), 270);
    tile->setSelected(true);
    EXPECT_EQ(tile->borderColor(), argb(0xFF000000));
    const OmTile single(new QLabel(QStringLiteral("x")), false, false);
    EXPECT_EQ(single.padding(), QMarginsF(8, 4, 8, 4));
    EXPECT_EQ(single.maximumWidth(), 245);
}

// A name at the left and a switch at the right stand at the same places in every tile of a row.
TEST_F(KitFixture, NeighbouringTilesSpanTheirContentAcrossTheirWidth)
{
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    QList<QWidget*> contents;
    for (const char* name : { "Corridor", "Meeting room" }) {
        auto* content = new QWidget;
        auto* line = new QHBoxLayout(content);
        line->addWidget(new QLabel(QString::fromLatin1(name)));
        line->addStretch(1);
        line->addWidget(new QLabel(QStringLiteral("on")));
        row->addWidget(new OmTile(content, false, true));
        contents << content;
    }
    QTest::qWait(1);
    for (const QWidget* content : contents) {
        EXPECT_EQ(content->x(), 8);
        EXPECT_EQ(content->width(), content->parentWidget()->width() - 16);
    }
}

} // namespace

namespace {

class RenderRect : public KitFixture
{
};

TEST_F(RenderRect, WindowRectangleOfAShownViewAndNothingForAHiddenOne)
{
    auto* box = add(new QWidget);
    box->setFixedSize(120, 40);
    QTest::qWait(1);
    EXPECT_EQ(
        ui::GetRenderRect::getRenderRect(box), QRect(box->mapTo(window.get(), QPoint()), QSize(120, 40)));
    box->hide();
    EXPECT_TRUE(ui::GetRenderRect::getRenderRect(box).isEmpty());
}

} // namespace
