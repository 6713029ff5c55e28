/*
 * Checks by pixel colour that an inactive area lets what lies under it show through, both on
 * screen and in a grabbed picture, and that painting it has no side effects on other widgets.
 * Parts and backgrounds are painted in known solid colours, so the expected result can be computed
 * from the area's opacity with mixedAt. The window must be exposed before the screen is read,
 * which is why both setups wait for it.
 */
#include "presentation/utils/om_widgets/enabled_area.h"

#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The two colours differ clearly in red, green and blue, so a wrong mix shows in each channel.
const QColor underColour(30, 120, 200);
const QColor partColour(240, 200, 40);

// Paints itself in one colour, as the kit's widgets do, without filling a background.
class PaintedPart : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), partColour); }
};

// A widget filled with one colour.
QWidget* solidFill(const QColor& colour, QWidget* child = nullptr)
{
    auto* widget = new QWidget;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this Qt would not paint the palette's window colour for a child widget.
    widget->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(widget);
    // The margin leaves a border of the bare colour around the child. The layout also makes this
    // widget the child's parent, so the child is deleted with it.
    layout->setContentsMargins(20, 20, 20, 20);
    if (child)
        layout->addWidget(child);
    return widget;
}

const QColor rightColour(20, 160, 60);

// Painted in underColour on its left half and rightColour on its right half, with the child over both.
class TwoHalves : public QWidget
{
public:
    explicit TwoHalves(QWidget* child)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 20, 20, 20);
        layout->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width() / 2, height()), underColour);
        // Takes the remainder of the width, so an odd width leaves no unpainted column: 201 splits
        // into 100 and 101.
        painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), rightColour);
    }
};

// Counts the resize events a widget receives.
class ResizeEvents : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++count;
        // Returning false passes the event on, so counting does not change how the widget behaves.
        return false;
    }
};

// A solid part inside an inner area inside an outer area, on a solid window, with a widget beside them
// that stays hidden.
class EnabledAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        inner = new ui::EnabledArea(new PaintedPart);
        outer = new ui::EnabledArea(inner);
        window.reset(solidFill(underColour, outer));
        // A child of the window but not in its layout, so only the tests change its size.
        hidden = new QWidget(window.get());
        hidden->hide();
        window->resize(200, 200);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The colour at the part's centre as the window's backing store holds it.
    QColor shownOnScreen() const
    {
        // Paints at once instead of waiting for the event loop, so a change made by setActive just
        // before is already visible.
        window->repaint();
        const QPoint centre = inner->mapTo(window.get(), inner->rect().center());
        return window->screen()->grabWindow(window->winId()).toImage().pixelColor(centre);
    }
    // The same as a picture of the window (the screenshots) has it.
    QColor shownInPicture() const
    {
        return window->grab().toImage().pixelColor(inner->mapTo(window.get(), inner->rect().center()));
    }

    // Owns the whole widget tree; the raw pointers below are valid only as long as it lives.
    std::unique_ptr<QWidget> window;
    ui::EnabledArea* outer = nullptr;
    ui::EnabledArea* inner = nullptr;
    QWidget* hidden = nullptr;
};

QColor mixedAt(const QColor& top, const QColor& bottom, double opacity)
{
    // Weighted mean of one channel, rounded to the nearest integer. At an opacity of 0.5,
    // partColour over underColour gives (135, 160, 120).
    const auto channel
        = [opacity](int a, int b) { return static_cast<int>(std::lround(opacity * a + (1 - opacity) * b)); };
    return QColor(channel(top.red(), bottom.red()), channel(top.green(), bottom.green()),
        channel(top.blue(), bottom.blue()));
}

bool nearlyEqual(const QColor& a, const QColor& b)
{
    // Allows a difference of one per channel, because blending may round at other steps than
    // mixedAt does.
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1
        && std::abs(a.blue() - b.blue()) <= 1;
}

TEST_F(EnabledAreaTest, anInactivePartShowsMixedWithWhatLiesUnderItAtTheInactiveOpacityOnScreenAndInPictures)
{
    // Read from a separate area, so the test follows the widget's own value instead of repeating a
    // number.
    const double inactive = [] {
        ui::EnabledArea area(new QWidget);
        area.setActive(false);
        return area.opacity();
    }();
    // At full opacity every row would expect the plain part colour and the test would prove
    // nothing.
    ASSERT_LT(inactive, 1.0);
    // Nested areas multiply their opacities: two at 0.5 would leave the part at 0.25, with a red
    // value of 83.
    const struct
    {
        const char* name;
        bool outerActive;
        bool innerActive;
        QColor expected;
    } rows[] = {
        { "both active", true, true, partColour },
        { "inner inactive", true, false, mixedAt(partColour, underColour, inactive) },
        { "outer inactive", false, true, mixedAt(partColour, underColour, inactive) },
        { "both inactive", false, false, mixedAt(partColour, underColour, inactive * inactive) },
    };
    const struct
    {
        const char* name;
        std::function<QColor()> shown;
    } sources[] = {
        { "screen", [this] { return shownOnScreen(); } },
        { "picture", [this] { return shownInPicture(); } },
    };
    for (const auto& row : rows) {
        // Both areas are set in each row, so no row depends on the one before it.
        outer->setActive(row.outerActive);
        inner->setActive(row.innerActive);
        for (const auto& source : sources) {
            const QColor shown = source.shown();
            EXPECT_TRUE(nearlyEqual(shown, row.expected))
                << row.name << " on " << source.name << ": " << shown.name().toStdString() << " instead of "
                << row.expected.name().toStdString();
        }
    }
}

TEST(EnabledAreaBackdropTest, anInactivePartOverTwoColoursShowsEachMixedWithTheColourUnderIt)
{
    auto* area = new ui::EnabledArea(new PaintedPart);
    area->setActive(false);
    TwoHalves window(area);
    window.resize(200, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    const double inactive = area->opacity();
    const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
    // The window is 200 wide, so the halves meet at x = 100. The margins of 20 leave the area
    // between them, and both points lie inside it, one on each side of the border.
    const struct
    {
        const char* name;
        QPoint at;
        QColor expected;
    } rows[] = {
        { "left half", QPoint(40, 100), mixedAt(partColour, underColour, inactive) },
        { "right half", QPoint(160, 100), mixedAt(partColour, rightColour, inactive) },
    };
    for (const auto& row : rows) {
        const QColor shown = screen.pixelColor(row.at);
        EXPECT_TRUE(nearlyEqual(shown, row.expected)) << row.name << ": " << shown.name().toStdString()
                                                      << " instead of " << row.expected.name().toStdString();
    }
}

TEST_F(EnabledAreaTest, paintingAnInactivePartLeavesTheRestOfTheWindowAlone)
{
    outer->setActive(false);
    inner->setActive(false);
    // Painted once before counting starts, so that only the second repaint is measured.
    window->repaint();
    ResizeEvents resizes;
    hidden->installEventFilter(&resizes);
    // Resized while hidden: its resize event waits for it to be shown.
    hidden->resize(50, 50);
    // A way of painting that delivered the window's pending events would send the waiting resize
    // here and raise the count to 1.
    window->repaint();
    EXPECT_EQ(resizes.count, 0);
}

} // namespace
