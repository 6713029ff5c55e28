#include "kit_fixture.h"

#include "presentation/utils/om_widgets/om_fade_effect.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_snapshot_fade.h"
#include "presentation/utils/styles/om_opacity.h"
#include "support/ui/paint_warnings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

using namespace ui;

struct NestedFadeCase
{
    const char* name;
    // The outer fade's opacity when the window is painted.
    double outer;
    // Whether it gets there by an animation from the inactive opacity.
    bool animated;
};

// A busy shimmer (a black block) inside a faded part, as a dragged slider of the light control sheet stands
// in its sliders' fade: both effects draw, and the inner one still finds the window free to paint on.
class NestedFade : public KitFixture, public testing::WithParamInterface<NestedFadeCase>
{
protected:
    void SetUp() override
    {
        KitFixture::SetUp();
        // Painted by the label, not filled as an opaque widget: Qt leaves the area of an opaque widget out of
        // its parents' paint even under a fade, which would hide what this test looks at.
        QPixmap black(40, 40);
        black.fill(Qt::black);
        block = new QLabel;
        block->setPixmap(black);
        block->setFixedSize(black.size());
        outer = new QWidget;
        auto* inside = new QVBoxLayout(outer);
        inside->addWidget(new OmShimmer(block, true));
        fade = new OmFadeEffect(outer);
        outer->setGraphicsEffect(fade);
    }

    // The grey of the block's centre in the window's backing store.
    int greyOnScreen() const
    {
        const QPoint centre = block->mapTo(window.get(), block->rect().center());
        return qGray(window->screen()->grabWindow(window->winId()).toImage().pixel(centre));
    }

    QLabel* block = nullptr;
    QWidget* outer = nullptr;
    OmFadeEffect* fade = nullptr;
};

TEST_P(NestedFade, TheInnerWidgetIsDrawnWithoutPainterWarnings)
{
    const test::PaintWarnings warnings;
    const double inactive = opacityOf(OmOpacity::inactive);
    fade->setOpacity(GetParam().animated ? inactive : GetParam().outer);
    add(outer);
    if (GetParam().animated) {
        auto* animation = new QPropertyAnimation(fade, "opacity", fade);
        animation->setDuration(200);
        animation->setEndValue(GetParam().outer);
        animation->start();
        QTest::qWait(300);
    }
    // The whole window painted anew, as after an expose.
    window->update();
    QTest::qWait(50);
    EXPECT_EQ(warnings.lines(), QStringList());
    const int expected = static_cast<int>(std::lround(255 * (1 - GetParam().outer * inactive)));
    EXPECT_NEAR(greyOnScreen(), expected, 2) << "the busy block is not drawn through both fades";
}

INSTANTIATE_TEST_SUITE_P(Fades, NestedFade,
    testing::Values(NestedFadeCase { "whole", 1.0, false },
        NestedFadeCase { "dimmed", opacityOf(OmOpacity::inactive), false },
        NestedFadeCase { "undimmed", 1.0, true }),
    [](const testing::TestParamInfo<NestedFadeCase>& info) { return std::string(info.param.name); });

// Paints a black square and counts its paints.
class CountedBlock : public QWidget
{
public:
    CountedBlock() { setFixedSize(40, 40); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::black);
    }
};

// A page faded in is painted once into a picture that the fade blends, not again on every frame as under an
// opacity effect (a part that an edge of the picture's bands cuts is painted once on each side of it, for the
// picture and again as it is uncovered); midway it shows between its background and itself, and once the fade
// ends it stands there unobscured and takes taps all along.
TEST_F(KitFixture, aSnapshotFadePaintsThePageOnceAndEndsOnThePageItself)
{
    auto* page = new QWidget;
    auto* block = new CountedBlock;
    (new QVBoxLayout(page))->addWidget(block);
    add(page);
    QTest::qWait(50);
    const auto grey = [&] {
        const QPoint centre = block->mapTo(window.get(), block->rect().center());
        return qGray(window->screen()->grabWindow(window->winId()).toImage().pixel(centre));
    };
    const int background = qGray(ui::currentTheme().scheme(ui::SchemeColor::scaffoldBackground).rgb());
    ASSERT_GT(background, 100) << "the light theme's background is dark: the case shows nothing";
    block->paints = 0;

    OmSnapshotFade::fadeIn(page, std::chrono::milliseconds(600), ui::SchemeColor::scaffoldBackground);
    EXPECT_EQ(QApplication::widgetAt(block->mapToGlobal(block->rect().center())), block);
    QTest::qWait(300);
    const int midway = grey();
    EXPECT_GT(midway, 10);
    EXPECT_LT(midway, background - 10);
    QTest::qWait(600);
    EXPECT_EQ(window->findChild<OmSnapshotFade*>(), nullptr);
    EXPECT_EQ(grey(), 0);
    EXPECT_LE(block->paints, 5) << "the page was painted again for frames of the fade";
}

// Black, with a white stripe across it every 100 pixels from its top.
class StripedArea : public QWidget
{
public:
    static bool blackAt(int y) { return y % 100 >= 30; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        for (int y = 0; y < height(); y += 100)
            painter.fillRect(0, y, width(), 30, Qt::white);
    }
};

// A shown page that a striped area fills.
class StripedPage : public KitFixture
{
protected:
    void SetUp() override
    {
        KitFixture::SetUp();
        page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        area = new StripedArea;
        layout->addWidget(area);
        add(page);
        QTest::qWait(50);
    }

    QWidget* page = nullptr;
    StripedArea* area = nullptr;
};

// A page is pictured for its fade a band at a time over a few turns: midway through the fade every row of a
// page-high striped area shows in its place, at the edges of the bands too (none missing, shifted or seamed).
TEST_F(StripedPage, aSnapshotFadePicturesThePageWholeAcrossItsBands)
{
    const int background = qGray(ui::currentTheme().scheme(ui::SchemeColor::scaffoldBackground).rgb());

    OmSnapshotFade::fadeIn(page, std::chrono::milliseconds(600), ui::SchemeColor::scaffoldBackground);
    QTest::qWait(300);
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    const QPoint origin = area->mapTo(window.get(), QPoint());
    const int black = qGray(shown.pixel(origin + QPoint(10, 50)));
    EXPECT_GT(black, 10);
    EXPECT_LT(black, background - 10);
    for (int y = 0; y < area->height(); ++y) {
        const int grey = qGray(shown.pixel(origin + QPoint(area->width() / 2, y)));
        if (StripedArea::blackAt(y))
            ASSERT_NEAR(grey, black, 2) << "at row " << y;
        else
            ASSERT_GT(grey, black + 20) << "at row " << y;
    }
}

// At the fade's end the page is uncovered a band a turn: in each turn meanwhile every row shows the striped
// page as it is, where the page paints itself already and where the picture still covers it.
TEST_F(StripedPage, aSnapshotFadeShowsThePageItselfWhileItUncoversIt)
{
    OmSnapshotFade::fadeIn(page, std::chrono::milliseconds(200), ui::SchemeColor::scaffoldBackground);
    int uncovering = 0;
    QElapsedTimer waited;
    waited.start();
    while (auto* fade = window->findChild<OmSnapshotFade*>()) {
        ASSERT_LT(waited.elapsed(), 2000) << "the fade never ended";
        if (fade->geometry() != page->geometry()) {
            ++uncovering;
            const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
            const QPoint origin = area->mapTo(window.get(), QPoint(area->width() / 2, 0));
            for (int y = 0; y < area->height(); ++y) {
                const int expected = StripedArea::blackAt(y) ? 0 : 255;
                ASSERT_NEAR(qGray(shown.pixel(origin + QPoint(0, y))), expected, 2)
                    << "at row " << y << " with " << fade->y() - page->y() << " rows uncovered";
            }
        }
        QTest::qWait(1);
    }
    EXPECT_GT(uncovering, 0) << "the page was uncovered at once";
}

// A page of a block, faded in; a second block is added to it while it fades.
class FadeWithLaterContent : public KitFixture
{
protected:
    void SetUp() override
    {
        KitFixture::SetUp();
        page = new QWidget;
        first = new CountedBlock;
        layout = new QVBoxLayout(page);
        layout->addWidget(first);
        layout->addStretch();
    }

    // The grey at the centre of the block added 100 ms into the fade, 300 ms later; and whether that is
    // darker than the background, as the block blended in midway is.
    bool laterBlockShowsMidway()
    {
        add(page);
        QTest::qWait(50);
        const int background = qGray(ui::currentTheme().scheme(ui::SchemeColor::scaffoldBackground).rgb());
        OmSnapshotFade::fadeIn(page, std::chrono::milliseconds(900), ui::SchemeColor::scaffoldBackground);
        QTest::qWait(100);
        auto* later = new CountedBlock;
        layout->insertWidget(1, later);
        QTest::qWait(300);
        const QPoint centre = later->mapTo(window.get(), later->rect().center());
        return qGray(window->screen()->grabWindow(window->winId()).toImage().pixel(centre)) < background - 10;
    }

    QWidget* page = nullptr;
    CountedBlock* first = nullptr;
    QVBoxLayout* layout = nullptr;
};

// Content that comes while the page fades in (its tiles built, its loading state gone) shows in the fade at
// once, not when the fade ends; the page is painted again for that change, not for every frame after it.
TEST_F(FadeWithLaterContent, aSnapshotFadeShowsWhatThePageGainsMeanwhile)
{
    EXPECT_TRUE(laterBlockShowsMidway()) << "the block added during the fade is missing from it";
    EXPECT_LE(first->paints, 5) << "the page was painted again for frames after the change";
}

// A page whose content changes on every frame (a part that keeps showing and hiding) is still pictured again
// during the fade: the picture waits for the page to settle only for a few frames.
TEST_F(FadeWithLaterContent, aSnapshotFadeShowsWhatThePageGainsWhileItKeepsChanging)
{
    auto* blinking = new QWidget;
    blinking->setFixedSize(10, 10);
    layout->insertWidget(0, blinking);
    QTimer blink;
    QObject::connect(&blink, &QTimer::timeout, [blinking] { blinking->setVisible(!blinking->isVisible()); });
    blink.start(2);
    EXPECT_TRUE(laterBlockShowsMidway()) << "the block added during the fade is missing from it";
}

// Work that waits for a page to settle runs in a later turn: at once when no fade stands over the page, after
// the end of a fade over it or over a widget around it otherwise, and never for a widget gone by then.
TEST_F(KitFixture, workAfterAFadeWaitsForTheFadeToEnd)
{
    auto* page = new QWidget;
    auto* part = new QWidget(page);
    add(page);
    QTest::qWait(50);
    int calls = 0;
    const auto count = [&calls] { ++calls; };

    OmSnapshotFade::afterFadeOver(*part, count);
    EXPECT_EQ(calls, 0) << "it ran in the caller's turn";
    EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls == 1; }, 1000)) << "without a fade it never ran";

    OmSnapshotFade::fadeIn(page, std::chrono::milliseconds(1000), ui::SchemeColor::scaffoldBackground);
    OmSnapshotFade::afterFadeOver(*part, count);
    QTest::qWait(200);
    EXPECT_EQ(calls, 1) << "it ran while the page was fading in";
    EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls == 2; }, 2000)) << "it never ran after the fade";
    EXPECT_EQ(window->findChild<OmSnapshotFade*>(), nullptr);

    OmSnapshotFade::fadeIn(page, std::chrono::milliseconds(100), ui::SchemeColor::scaffoldBackground);
    OmSnapshotFade::afterFadeOver(*part, count);
    delete part;
    QTest::qWait(400);
    EXPECT_EQ(window->findChild<OmSnapshotFade*>(), nullptr);
    EXPECT_EQ(calls, 2) << "it ran for a widget that was gone";
}

} // namespace
