/*
 * Compares pictures of a window taken before an overlay opens, after it has gone, and after the
 * window was hidden and shown again, so that pixels left unpainted count as a difference. The one
 * test runs for each OverlayCase, whose factory builds the panel and whose edge tells the layer
 * where it belongs. Each later picture needs settle() before it, because an animation still
 * running would also count as a change.
 */
#include "kit_fixture.h"

#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"
#include "presentation/utils/om_widgets/om_bottom_sheet.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "support/wait_until.h"

#include <QScreen>
#include <QScrollArea>

namespace {

using namespace ui;

struct OverlayCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    OmOverlayRoute::Edge edge;
    // A factory rather than a widget, as the panel's size depends on a window that exists only
    // while the test runs.
    std::function<QWidget*(QSize window)> panel;
};

// The smallest rectangle that holds every pixel in which the two pictures differ; empty when they are equal.
QRect changedArea(const QImage& a, const QImage& b)
{
    // Uniting a null rectangle with another gives the other, so the first differing pixel starts
    // the area. Differences at (3, 4) and (10, 6) give 8 by 3 pixels from (3, 4). The loops follow
    // the size of the first picture, so both should be equally large.
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

QWidget* text()
{
    return new OmLabel(QStringLiteral("Over the page"), OmTextExtension::bodyText);
}

// A page whose content paints itself opaquely (a scroll area's viewport), under a sheet, menu or dialog.
class OverlayRepaint : public KitFixture, public testing::WithParamInterface<OverlayCase>
{
protected:
    void SetUp() override
    {
        KitFixture::SetUp();
        // Without margins the page reaches the window's edges, which is where the sheets stand.
        column->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea;
        auto* content = new OmLabel(QStringLiteral("Page"), OmTextExtension::bodyText);
        content->setMinimumHeight(2000);
        scroll->setWidget(content);
        scroll->setWidgetResizable(true);
        add(scroll);
        QTest::qWait(50);
    }

    // What the window shows on the screen: its backing store, with whatever was not repainted.
    QImage onScreen() const
    {
        // One fixed format without alpha leaves only the visible colours to compare.
        return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Lets a slide or fade (300 ms) and the repaints after it finish.
    static void settle() { test::waitOwnTime(std::chrono::milliseconds(450)); }
};

TEST_P(OverlayRepaint, ThePageShowsAgainWhereTheOverlayStood)
{
    const QImage before = onScreen();
    OmOverlayLayer* layer = OmOverlayLayer::of(window.get());
    OmOverlayRoute* route = layer->push(GetParam().panel(window->size()), GetParam().edge);
    settle();
    // Without this check the comparison below would also pass if the overlay had never appeared.
    ASSERT_NE(onScreen(), before) << "the overlay was never shown";
    route->finish(std::nullopt);
    settle();
    EXPECT_EQ(changedArea(onScreen(), before), QRect());
    // Showing the window again is a second way to uncover stale pixels, now that the overlay is
    // long gone.
    window->hide();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();
    EXPECT_EQ(changedArea(onScreen(), before), QRect()) << "after hiding and showing the window";
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayRepaint,
    testing::Values(OverlayCase { "dialog", OmOverlayRoute::Edge::centre,
                        [](QSize) {
                            return new OmAlertDialog(
                                QStringLiteral("Delete floor"), QStringLiteral("Really?"));
                        } },
        OverlayCase { "sideSheet", OmOverlayRoute::Edge::right,
            [](QSize window) {
                auto* sheet = new OmSideSheet(nullptr, text());
                sheet->resize(window.width() / 2, window.height());
                return sheet;
            } },
        OverlayCase { "bottomSheet", OmOverlayRoute::Edge::bottom,
            [](QSize window) {
                auto* sheet = new OmBottomSheet(text(), nullptr, 190);
                sheet->resize(window.width(), 190);
                return sheet;
            } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
