/*
 * Renders the session kit widgets in a light and a dark theme, saves each view as a PNG and checks
 * its labels for font, truncation and overlap. Set-up loads the font, fixes the theme and window
 * size, then fills the group and scene cubits that the sheets read from the inputs page. Each test
 * opens a view, calls shoot() and then expectReadable() on the same widgets. Where a test shows
 * several sheets, it pops one and waits before opening the next, because sheet() reports only the
 * topmost overlay route.
 */
#include "session_kit_fixture.h"
#include "session_kit_gallery.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/selection_sheets/group_selection_side_sheet.h"
#include "presentation/utils/om_widgets/selection_sheets/scene_selection_side_sheet.h"
#include "presentation/utils/om_widgets/side_sheet_handler.h"
#include "presentation/utils/om_widgets/structure_filter/structure_filter_expansion_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/font_loader.h"
#include "presentation/utils/styles/theme_manager.h"
#include "support/ui/screenshot_path.h"

#include "support/run_task.h"
#include <QApplication>
#include <QFontInfo>
#include <QImage>

#include <QTest>

namespace test::light_management {
namespace {

using namespace ui;

struct ThemeCase
{
    const char* name;
    ThemeMode mode;
    // The ARGB colour expected for the page background in this theme, compared with one pixel of
    // the gallery image.
    unsigned int page;
};

// The session kit in one theme over the demo installation: the gallery of tiles and each sheet, written as
// PNG next to the tests and checked as a reviewer would: Inter, nothing cut off or drawn over another text.
class SessionKitScreens : public SessionKitFixture, public testing::WithParamInterface<ThemeCase>
{
protected:
    // Set in the constructor because GoogleTest calls SetUp() afterwards, so the base set-up
    // already sees this persona.
    SessionKitScreens() { persona = Persona::apexSuperuser(); }

    void SetUp() override
    {
        SessionKitFixture::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so the failure has
        // to be checked here before its results are used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(loadInterFont());
        ThemeManager::instance().setThemeMode(GetParam().mode);
        // Ends the colour transition at once, so no screenshot catches a blend of two themes.
        ThemeManager::instance().finishAnimation();
        window->resize(1600, 1200);
        provideSession();
        groups = get<app::GetGroupsCubit>();
        scenes = get<app::GetScenesCubit>();
        // The sheets are opened from the inputs page, so the cubits are provided there. They are
        // the same instances that are loaded below.
        HolderProvider::provideExisting(*inputsPage(), groups);
        HolderProvider::provideExisting(*inputsPage(), scenes);
        ASSERT_FALSE(runTask(groups->getAllGroups()).threw());
        ASSERT_FALSE(runTask(scenes->getAllScenes()).threw());
        // The selection of f1 arrives asynchronously. Resetting the filter before that could let
        // the late selection narrow the lists again.
        ASSERT_TRUE(waitUntil([this] { return filter->state().selectedStructureId == QLatin1String("f1"); }));
        filter->resetFilter();
        settleLayout();
    }
    ~SessionKitScreens() override
    {
        // Either pointer is still null when SetUp() stopped early, hence the checks.
        if (groups)
            groups->close();
        if (scenes)
            scenes->close();
    }

    QImage shoot(const QString& name)
    {
        QTest::qWait(400);
        // A focused input field could draw a cursor or focus frame into the image, so focus is
        // removed and the layout settled before the grab.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        settleLayout();
        const QImage image = window->grab().toImage();
        // The theme name becomes part of the file name, for example session_kit_tiles_dark.png, so
        // the two runs do not overwrite each other.
        const QString path = test::screenshotPath(
            name + QLatin1Char('_') + QString::fromLatin1(GetParam().name) + QStringLiteral(".png"));
        EXPECT_TRUE(image.save(path)) << path;
        return image;
    }

    static void expectReadable(QWidget* within)
    {
        QList<OmLabel*> labels;
        for (OmLabel* label : within->findChildren<OmLabel*>()) {
            // Visibility is judged relative to the examined widget, and blank labels are skipped
            // because they cannot be cut off or cover other text.
            if (label->isVisibleTo(within) && !label->text().trimmed().isEmpty())
                labels << label;
        }
        // Without this check an empty view would pass, since the loops below would have nothing to
        // examine.
        ASSERT_FALSE(labels.isEmpty());
        for (OmLabel* label : labels) {
            // QFontInfo reports the font actually used and not the one requested, so a silent
            // fallback to another family is noticed.
            EXPECT_EQ(QFontInfo(label->resolvedStyle().font()).family(), QStringLiteral("Inter"));
            EXPECT_FALSE(label->isTruncated())
                << label->text() << " " << label->width() << "x" << label->height();
        }
        // Compares each pair once, so 4 labels need 6 comparisons. Positions are mapped into the
        // common ancestor first, because labels with different parents have unrelated coordinates.
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QRect a(labels[i]->mapTo(within, QPoint()), labels[i]->size());
            for (qsizetype j = i + 1; j < labels.size(); ++j) {
                const QRect b(labels[j]->mapTo(within, QPoint()), labels[j]->size());
                EXPECT_FALSE(a.intersects(b)) << labels[i]->text() << " / " << labels[j]->text();
            }
        }
    }

    // Returns null when no route is open, which the tests use to tell whether a sheet has
    // appeared.
    QWidget* sheet() const
    {
        auto* layer = OmOverlayLayer::of(window.get());
        return layer->topRoute() ? layer->topRoute()->panel() : nullptr;
    }

    gallery::SessionKitData data()
    {
        gallery::SessionKitData shown;
        for (const char* id : { "g1", "g2", "g3", "g4" })
            shown.groups << group(id);
        for (const char* id : { "sc1", "sc2", "sc3" })
            shown.scenes << scene(id);
        auto buildings = get<domain::BuildingRepository>();
        // The repository is reloaded before its state is read for the rooms. EXPECT is used
        // because a fatal ASSERT needs a function returning void.
        EXPECT_FALSE(runTask(buildings->reload()).threw());
        for (const domain::Building& building : buildings->state())
            shown.rooms << building.rooms();
        return shown;
    }

    std::shared_ptr<app::GetGroupsCubit> groups;
    std::shared_ptr<app::GetScenesCubit> scenes;
};

TEST_P(SessionKitScreens, TilesGallery)
{
    root->hide();
    auto* page = new gallery::SessionKitGallery(registry, data());
    // Inserting the page into the layout also gives it a parent, which then owns it. With root
    // hidden, the stretch of 1 lets the gallery take the free space.
    column->insertWidget(0, page, 1);
    QTest::qWait(300);
    const QImage image = shoot(QStringLiteral("session_kit_tiles"));
    // Samples a point 4 pixels from the bottom left corner, where the page background is expected
    // and not a tile.
    EXPECT_EQ(image.pixelColor(4, image.height() - 4), argb(GetParam().page));
    expectReadable(page);
}

TEST_P(SessionKitScreens, StructureFilterFullAndInputsPlanView)
{
    SideSheetHandler::openStructureFilter(inputsPage(), false, true);
    ASSERT_NE(sheet(), nullptr);
    shoot(QStringLiteral("session_kit_structure_filter"));
    expectReadable(sheet());
    OmOverlayLayer::pop(sheet());
    QTest::qWait(400);
    filter->isFloorPlanVisible(true);
    // The floor plan flag reaches the filter state later, so the second sheet is opened only once
    // the state shows it.
    ASSERT_TRUE(waitUntil([this] { return filter->state().isFloorPlanVisible; }));
    SideSheetHandler::openStructureFilter(inputsPage(), true, true);
    ASSERT_NE(sheet(), nullptr);
    shoot(QStringLiteral("session_kit_filter_and_groups"));
    expectReadable(sheet());
}

TEST_P(SessionKitScreens, SelectionSheetsWithTheCompactFilter)
{
    auto selectedGroups = std::make_shared<app::SelectedGroupsCubit>();
    selectedGroups->toggleSelection(group("g2"));
    foundation::fireAndForget(GroupSelectionSideSheet::open(inputsPage(), selectedGroups));
    QTest::qWait(400);
    ASSERT_NE(sheet(), nullptr);
    // Expands the compact filter so that its labels are part of the picture and of the readability
    // check.
    sheet()->findChild<StructureFilterExpansionTile*>()->setExpanded(true);
    shoot(QStringLiteral("session_kit_group_selection"));
    expectReadable(sheet());
    OmOverlayLayer::pop(sheet());
    QTest::qWait(400);
    auto selectedScenes = std::make_shared<app::SelectedScenesCubit>();
    selectedScenes->toggleSelection(scene("sc3"));
    foundation::fireAndForget(SceneSelectionSideSheet::open(inputsPage(), selectedScenes));
    QTest::qWait(400);
    ASSERT_NE(sheet(), nullptr);
    shoot(QStringLiteral("session_kit_scene_selection"));
    expectReadable(sheet());
}

// The theme name becomes the test suffix, as in TilesGallery/light. GoogleTest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Themes, SessionKitScreens,
    testing::Values(ThemeCase { "light", ThemeMode::light, 0xFFFFFFFF },
        ThemeCase { "dark", ThemeMode::dark, 0xFF121212 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace test::light_management
