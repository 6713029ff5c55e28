#include "kit_fixture.h"

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"
#include "presentation/utils/om_widgets/inputs/om_auto_complete_panel.h"
#include "presentation/utils/om_widgets/om_filled_button.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/styles/om_style.h"

#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <functional>

namespace {

using namespace ui;

const ThemeMode bothThemes[] = { ThemeMode::light, ThemeMode::dark };

int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb();
    return count;
}

// The grey of the pixel that differs most from `ground` in the area.
int strongestInk(const QImage& image, const QRect& area, const QColor& ground)
{
    int strongest = qGray(ground.rgb());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            if (std::abs(grey - qGray(ground.rgb())) > std::abs(strongest - qGray(ground.rgb())))
                strongest = grey;
        }
    }
    return strongest;
}

class ThemedStyle : public KitFixture
{
protected:
    static void showTheme(ThemeMode mode)
    {
        ThemeManager::instance().setThemeMode(mode);
        ThemeManager::instance().finishAnimation();
        QTest::qWait(1);
    }

    // The widget as the window shows it, with what lies under it.
    QImage shown(const QWidget* widget) const
    {
        return window->grab(QRect(widget->mapTo(window.get(), QPoint()), widget->size())).toImage();
    }
};

// Scroll bars have no arrow buttons (a press at the end pages), are slim, and draw their handle in the
// theme's colour; in the dark theme nothing of them is light.
TEST_F(ThemedStyle, ScrollBarsAreSlimArrowlessAndInTheTheme)
{
    auto* area = add(new QScrollArea);
    auto* content = new QWidget;
    content->setMinimumSize(200, 3000);
    area->setWidget(content);
    area->setFixedHeight(300);
    QTest::qWait(1);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), OmStyle::scrollBarExtent);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 2));
    EXPECT_EQ(bar->value(), bar->pageStep());
    for (const ThemeMode mode : bothThemes) {
        showTheme(mode);
        const QImage pixels = shown(bar);
        EXPECT_GT(pixelsOf(pixels, currentTheme().color(OmColorExtension::scrollBarHandle)), 50);
        if (mode != ThemeMode::dark)
            continue;
        int light = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                light += qGray(pixels.pixel(x, y)) > 128;
        EXPECT_EQ(light, 0);
    }
}

struct FocusCase
{
    const char* name;
    std::function<QWidget*()> make;
};

class FocusMark : public ThemedStyle, public testing::WithParamInterface<FocusCase>
{
};

// A click leaves a control as it was; a focus brought by the Tab key rings it in the theme's focus colour.
TEST_P(FocusMark, ShowsForTheKeyboardOnly)
{
    auto* before = add(new QLineEdit);
    QWidget* control = add(GetParam().make());
    QTest::qWait(1);
    const QImage unfocused = shown(control);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(10, control->height() / 2));
    ASSERT_TRUE(control->hasFocus());
    EXPECT_EQ(shown(control), unfocused);
    before->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(control->hasFocus());
    for (const ThemeMode mode : bothThemes) {
        showTheme(mode);
        EXPECT_GT(pixelsOf(shown(control), currentTheme().color(OmColorExtension::focusMark)), 20);
    }
    QTest::mouseClick(before, Qt::LeftButton);
    control->setFocus(Qt::OtherFocusReason);
    showTheme(ThemeMode::light);
    EXPECT_EQ(shown(control), unfocused);
}

INSTANTIATE_TEST_SUITE_P(Controls, FocusMark,
    testing::Values(FocusCase { "tabs",
                        [] {
                            auto* tabs = new OmTabBar;
                            tabs->addTab(new OmTab(std::nullopt, QStringLiteral("One")));
                            tabs->addTab(new OmTab(std::nullopt, QStringLiteral("Two")));
                            return tabs;
                        } },
        FocusCase { "button", [] { return new OmFilledButton(QStringLiteral("Save"), [] {}); } }),
    [](const auto& info) { return std::string(info.param.name); });

// A spin box is filled like the kit's input fields in either theme, not drawn as a native box.
TEST_F(ThemedStyle, SpinBoxesAreFilledLikeTheKitsFields)
{
    auto* box = add(new QSpinBox);
    box->setFixedSize(160, 40);
    QTest::qWait(1);
    for (const ThemeMode mode : bothThemes) {
        showTheme(mode);
        const QImage pixels = shown(box);
        EXPECT_EQ(pixels.pixelColor(box->width() / 3, 4).rgb(),
            currentTheme().scheme(SchemeColor::secondaryHeader).rgb());
    }
}

// A dialog stands out from the page darkened behind it, in both themes.
TEST_F(ThemedStyle, DialogsStandOutFromThePageBehindTheScrim)
{
    auto* dialog = add(new OmBaseDialog(OmDialogFrame::titled(QStringLiteral("News")), new QWidget));
    QTest::qWait(1);
    for (const ThemeMode mode : bothThemes) {
        showTheme(mode);
        const QColor fill = shown(dialog).pixelColor(dialog->width() / 2, 8);
        EXPECT_EQ(fill, currentTheme().color(OmColorExtension::dialogBackground));
        const QColor page = currentTheme().scheme(SchemeColor::scaffoldBackground);
        const QColor scrim = OmOverlayLayer::barrierColor();
        const double kept = 1 - scrim.alphaF();
        const int pageBehind = qRound(qGray(page.rgb()) * kept + qGray(scrim.rgb()) * scrim.alphaF());
        EXPECT_GE(std::abs(qGray(fill.rgb()) - pageBehind), 20);
    }
}

// The label of a default address reads in the theme's hint colour on the suggestion list.
TEST_F(ThemedStyle, SuggestionHintsReadInTheHintColour)
{
    auto* panel = add(new OmAutoCompletePanel);
    panel->setOptions({ QStringLiteral("192.168.193.1") });
    panel->setFixedSize(600, panel->sizeHint().height());
    QTest::qWait(1);
    for (const ThemeMode mode : bothThemes) {
        showTheme(mode);
        const QRect row = panel->rowRect(0);
        const QRect hint(row.center().x(), row.top() + 2, row.width() / 2 - 2, row.height() - 4);
        const int ink = strongestInk(shown(panel), hint, currentTheme().scheme(SchemeColor::surface));
        EXPECT_LE(std::abs(ink - qGray(currentTheme().scheme(SchemeColor::hint).rgb())), 16);
    }
}

} // namespace
