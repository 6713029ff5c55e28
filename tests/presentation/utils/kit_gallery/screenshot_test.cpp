/*
 * Renders both gallery pages in the light and the dark theme, saves a picture of each state and
 * checks it through single pixels and label geometry. The fixture opens a page in a window of its
 * own before each test and destroys it afterwards; the second fixture only swaps the page. Tests
 * of dialogs and sheets open them first, let the event loop run for a while, and only then grab
 * the window. The theme manager is shared by all tests, so each one sets its mode before the
 * window is built and does not depend on the order of runs.
 */
#include "kit_gallery.h"
#include "kit_gallery_controls.h"

#include "presentation/utils/om_widgets/inputs/om_auto_complete_panel.h"
#include "presentation/utils/om_widgets/inputs/om_auto_complete_text_field.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"
#include "presentation/utils/styles/font_loader.h"
#include "presentation/utils/styles/om_responsive_widget.h"
#include "presentation/utils/styles/theme_manager.h"
#include "support/ui/screenshot_path.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace ui;

// One theme to test. The name ends up in both the file name and the test name, so it must be
// unique and hold only letters, digits or underscores. The page colour is written as 0xAARRGGBB.
struct ThemeCase
{
    const char* name;
    ThemeMode mode;
    unsigned int page;
};

// Renders the gallery in one theme, writes it as PNG next to the test, and checks what a reviewer would:
// the Inter font, the theme's page colour, and no text cut off or drawn over another.
class Gallery : public testing::TestWithParam<ThemeCase>
{
protected:
    void SetUp() override { openPage(new gallery::KitGallery); }

    // A failed ASSERT leaves only this function, but as it is called from SetUp, googletest then
    // skips the test body, so no test runs on a missing window.
    void openPage(QWidget* page)
    {
        ASSERT_TRUE(loadInterFont());
        ThemeManager::instance().setThemeMode(GetParam().mode);
        // Ends the blend between themes at once; otherwise the pixel checks could meet a colour
        // halfway between the two.
        ThemeManager::instance().finishAnimation();
        window = std::make_unique<OmResponsiveWidget>(page);
        // Landscape and desktop-sized, as on a commissioning engineer's laptop with an external screen.
        window->resize(1600, 1200);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(50);
    }

    void TearDown() override
    {
        // Overlays torn down with the window answer their waiters in the next step: let that step run, so
        // no awaiting coroutine is left suspended when the test ends.
        window.reset();
        QTest::qWait(10);
    }

    // Saves the window under the given name plus the theme, such as kit_gallery_dark.png, and
    // returns the same image for pixel checks. A failed save is reported without ending the test,
    // so the image can still be checked.
    QImage shoot(const QString& name) const
    {
        // Without focus no text cursor or focus mark gets into the picture, which would make it
        // differ from run to run.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        const QImage image = window->grab().toImage();
        const QString path = test::screenshotPath(
            name + QLatin1Char('_') + QString::fromLatin1(GetParam().name) + QStringLiteral(".png"));
        EXPECT_TRUE(image.save(path)) << path;
        return image;
    }

    // Searches the given subtree, or the whole window when it is null. Visibility is judged up to
    // the window in both cases, so a label inside a hidden parent is left out.
    QList<OmLabel*> visibleLabels(QWidget* within = nullptr) const
    {
        QList<OmLabel*> labels;
        for (OmLabel* label : (within ? within : window.get())->findChildren<OmLabel*>())
            if (label->isVisibleTo(window.get()) && !label->text().isEmpty())
                labels << label;
        return labels;
    }

    // What a reviewer checks on every page: Inter, nothing cut off, nothing drawn over another text.
    void expectReadableLabels(const QList<OmLabel*>& labels) const
    {
        for (OmLabel* label : labels) {
            // QFontInfo reports the font really in use, not the one asked for, so a silent
            // fallback to another family fails here.
            EXPECT_EQ(QFontInfo(label->resolvedStyle().font()).family(), QStringLiteral("Inter"));
            EXPECT_FALSE(label->isTruncated())
                << label->text() << " " << label->width() << "x" << label->height() << " wants "
                << label->sizeHint().width() << "x" << label->sizeHint().height();
        }
        // Starting j at i + 1 compares each pair once: three labels give 0/1, 0/2 and 1/2. Labels
        // have different parents, so their rectangles are first mapped to window coordinates.
        // Rectangles that merely touch do not intersect.
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QRect a(labels[i]->mapTo(window.get(), QPoint()), labels[i]->size());
            for (qsizetype j = i + 1; j < labels.size(); ++j) {
                const QRect b(labels[j]->mapTo(window.get(), QPoint()), labels[j]->size());
                EXPECT_FALSE(a.intersects(b)) << labels[i]->text() << " / " << labels[j]->text();
            }
        }
    }

    std::unique_ptr<OmResponsiveWidget> window;
};

TEST_P(Gallery, ShowsEveryPieceInInterWithoutCutOrOverlappingText)
{
    const QImage image = shoot(QStringLiteral("kit_gallery"));
    EXPECT_EQ(image.pixelColor(2, image.height() - 2), argb(GetParam().page));

    const QList<OmLabel*> labels = visibleLabels();
    // An empty list would pass the label checks without testing anything, so a minimum count is
    // required first.
    ASSERT_GT(labels.size(), 30);
    expectReadableLabels(labels);
}

TEST_P(Gallery, OverlayLayerHoldsTheSideSheetAndTheSnackBar)
{
    gallery::openOverlays(window.get());
    // Gives the overlays time to open before the layer and its pixels are examined.
    QTest::qWait(400);
    OmOverlayLayer* layer = OmOverlayLayer::of(window.get());
    ASSERT_NE(layer->topRoute(), nullptr);
    EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("ErrorSnackBar")), nullptr);
    EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("OmContextMenu")), nullptr);
    const QImage image = shoot(QStringLiteral("kit_overlay"));
    // Left of the sheet the page lies under the barrier: darker than the bare page.
    EXPECT_LT(image.pixelColor(2, 300).lightness(), argb(GetParam().page).lightness());
    for (OmLabel* label : layer->findChildren<OmLabel*>()) {
        if (label->isVisibleTo(layer)) {
            EXPECT_FALSE(label->isTruncated()) << label->text();
        }
    }
}

// Replaces SetUp without calling the base version, which would open the other page first.
class ControlsGallery : public Gallery
{
protected:
    void SetUp() override { openPage(new gallery::KitGalleryControls); }
};

TEST_P(ControlsGallery, FieldsSlidersAutoplayAndToggleWithTheSuggestionListOpen)
{
    auto* address = window->findChild<OmAutoCompleteTextField*>(QStringLiteral("GalleryAddressField"));
    ASSERT_NE(address, nullptr);
    QTest::mouseClick(address->lineEdit(), Qt::LeftButton);
    QTest::qWait(20);
    ASSERT_TRUE(address->panel()->isVisible());
    EXPECT_TRUE(window->findChild<OmLightParameterSlider*>(QStringLiteral("GalleryBusySlider"))->isBusy());
    // Grabbed directly because shoot() would take the focus away from the address field while its
    // suggestion list is to be shown.
    const QImage image = window->grab().toImage();
    const QString path = test::screenshotPath(
        QStringLiteral("kit_controls_") + QString::fromLatin1(GetParam().name) + QStringLiteral(".png"));
    EXPECT_TRUE(image.save(path));
    // The pixel lies 2 from the left and near the bottom, inside the page's margin of 24, where no
    // widget covers the background.
    EXPECT_EQ(image.pixelColor(2, image.height() - 2), argb(GetParam().page));
    expectReadableLabels(visibleLabels());
}

TEST_P(ControlsGallery, PageWithADialogOpen)
{
    gallery::openSelectionDialog(window.get());
    QTest::qWait(300);
    OmOverlayLayer* layer = OmOverlayLayer::of(window.get());
    ASSERT_NE(layer->topRoute(), nullptr);
    const QImage image = shoot(QStringLiteral("kit_dialog"));
    // Beside the dialog the page lies under the barrier.
    EXPECT_LT(image.pixelColor(2, 2).lightness(), argb(GetParam().page).lightness());
    // Only labels within the dialog's panel count. The page's own labels still lie underneath, and
    // including them would report overlaps that are intended.
    expectReadableLabels(visibleLabels(layer->topRoute()->panel()));
}

TEST_P(ControlsGallery, ImportStatusReport)
{
    gallery::openStatusDialog(window.get());
    QTest::qWait(300);
    OmOverlayLayer* layer = OmOverlayLayer::of(window.get());
    ASSERT_NE(layer->topRoute(), nullptr);
    shoot(QStringLiteral("kit_status_dialog"));
    expectReadableLabels(visibleLabels(layer->topRoute()->panel()));
}

// Tests of a derived fixture are not covered by the base fixture's instantiation, so each has its
// own. The three tests here run in two themes, six runs in all, with names ending in /light or
// /dark.
INSTANTIATE_TEST_SUITE_P(Themes, ControlsGallery,
    testing::Values(ThemeCase { "light", ThemeMode::light, 0xFFFFFFFF },
        ThemeCase { "dark", ThemeMode::dark, 0xFF121212 }),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Themes, Gallery,
    testing::Values(ThemeCase { "light", ThemeMode::light, 0xFFFFFFFF },
        ThemeCase { "dark", ThemeMode::dark, 0xFF121212 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
