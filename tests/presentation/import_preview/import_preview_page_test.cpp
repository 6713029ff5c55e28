/*
 * Drives the plan preview from the connection page's menu to the drawn plan, using a scripted file
 * picker that hands over DXF files or an archive. The tests judge the outcome by the app bar's
 * subtitle, the dialogs, the renderer and the rooms held by the floor plan service. SetUp has to
 * reach the preview page first, because pick() works on buttons found there. Results arrive some
 * time after a click, so the tests poll for a visible sign of them before checking anything else.
 */
#include "application/floor_plan/floor_plan_renderer_cubit.h"
#include "application/floor_plan/floor_plan_service.h"
#include "domain/platform/file_picker.h"
#include "domain/platform/platform_info.h"
#include "foundation/registry/get_it.h"
#include "infrastructure/platform_adapters/connectivity/connectivity_kind.h"
#include "presentation/connection_page/connection_page_menu.h"
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_confirm_button.h"
#include "presentation/utils/om_widgets/dialogs/om_selection_dialog.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/status_dialog/building_structure_status_dialog.h"
#include "presentation/utils/om_widgets/status_dialog/om_status_action_button.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/router_view.h"
#include "support/dxf/test_archive.h"
#include "support/scripted_file_picker.h"
#include "support/ui/screen/screen_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWheelEvent>

namespace {

// Reads the plan from the source tree named by the environment variable. The check is an EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value; if the file
// does not open, the caller goes on with empty content.
QByteArray fixturePlan()
{
    QFile file(qEnvironmentVariable("QUORVANE_SOURCE_DIR")
        + QStringLiteral("/tests/presentation/utils/om_widgets/fixtures/status_plan.dxf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A plan whose drawing holds no room.
const QByteArray planWithoutRooms = "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";

// The preview as a new user reaches it: the connection page's menu, "Building plan preview", then files
// picked in the open dialog, with a simulated controller running that must hear nothing.
class ImportPreviewPageTest : public test::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        registry.unregister<domain::FilePicker>();
        // The factory hands out the fixture's one picker on every call, so an answer set later by
        // pick() reaches whoever asks. The swap has to come before startApplication(), or the
        // application could take up the picker registered earlier.
        registry.registerFactory<domain::FilePicker>([picker = picker] { return picker; });
        startApplication();
        connectivity->report({ infra::ConnectivityKind::ethernet });
        // A failed ASSERT here ends SetUp, and gtest then skips the test body, so no test runs on
        // a half-reached page.
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPageTabs")) != nullptr; }));
        QTest::qWait(300);
        QWidget* button = find(QStringLiteral("ConnectionPageContextMenuButton"));
        // QTest sends the click straight to the widget it is given, without looking for a child
        // under the pointer. If the named widget wraps others, the click must therefore go to the
        // one inside.
        const QList<QWidget*> inner = button->findChildren<QWidget*>();
        QTest::mouseClick(inner.isEmpty() ? button : inner.first(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("FloorplanPreviewButton")) != nullptr; }));
        find<ui::OmContextMenuEntry>(QStringLiteral("FloorplanPreviewButton"))->tap();
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ImportPreviewPage")) != nullptr; }));
        QTest::qWait(400);
    }

    QString file(const QString& name, const QByteArray& content) const
    {
        const QString path = dir.filePath(name);
        test::writeFile(path, content);
        return path;
    }
    // Works for the first pick and for later ones. An ASSERT that fails in here leaves only this
    // helper; the test itself carries on to its next wait.
    void pick(const QStringList& paths)
    {
        // The answer has to be in place before the click, since the click may ask the picker at
        // once.
        picker->openAnswer = paths;
        // The tile's button before the first plan, the app bar's action after it.
        if (auto* button = find<QAbstractButton>(QStringLiteral("SelectPreviewButtonKey"))) {
            button->click();
            return;
        }
        QWidget* action = find(QStringLiteral("AppBarActionButton"));
        ASSERT_TRUE(action);
        // The named action is a container, so the button that takes the click is looked up among
        // its children.
        auto* inner = action->findChild<QAbstractButton*>();
        ASSERT_TRUE(inner);
        inner->click();
    }
    QString subtitle() const
    {
        auto* label = find<ui::OmLabel>(QStringLiteral("OmAppBarSubTitle"));
        // A missing label and a label without text both give an empty string, so callers cannot
        // tell the two apart.
        return label ? label->text() : QString();
    }
    // Counts the rooms in the service's current plan, not what the renderer has painted.
    qsizetype roomsDrawn() { return registry.get<app::FloorPlanService>()->value().rooms.size(); }
    // Finds a visible label with exactly this text anywhere under the root and returns the label,
    // not the dialog around it. Hidden labels are passed over, so a dialog that is closed but not
    // yet deleted does not count.
    QWidget* dialogWith(const QString& text) const
    {
        for (ui::OmLabel* label : root().findChildren<ui::OmLabel*>()) {
            if (label->isVisible() && label->text() == text)
                return label;
        }
        return nullptr;
    }

    std::shared_ptr<test::ScriptedFilePicker> picker = std::make_shared<test::ScriptedFilePicker>();
};

TEST_F(ImportPreviewPageTest, APlanIsDrawnWithItsNameAndItsReport)
{
    EXPECT_EQ(subtitle(), QString());
    EXPECT_FALSE(find(QStringLiteral("StatusActionButton")));
    EXPECT_FALSE(find(QStringLiteral("floorPlanRenderer")));
    shoot(QStringLiteral("import_preview_initial"));

    pick({ file(QStringLiteral("office.dxf"), fixturePlan()) });
    // The subtitle is the sign that the plan has been taken over; the renderer and the rooms are
    // checked only after it.
    ASSERT_TRUE(waitUntil([this] { return subtitle().endsWith(QStringLiteral("office.dxf")); }));
    EXPECT_TRUE(find(QStringLiteral("floorPlanRenderer")));
    EXPECT_GT(roomsDrawn(), 0);
    auto* status = find<ui::OmStatusActionButton>(QString());
    ASSERT_TRUE(status);
    QTest::qWait(300);
    shoot(QStringLiteral("import_preview_parsed"));
    status->click();
    ASSERT_TRUE(waitUntil([this] { return find<ui::BuildingStructureStatusDialog>(QString()) != nullptr; }));
    EXPECT_TRUE(controller->requests().isEmpty());
}

// The parameter tells whether a plan without rooms, and its warning, comes before the real plan.
class PlanPointerTest : public ImportPreviewPageTest, public ::testing::WithParamInterface<bool>
{
};

// The desktop's wheel zooms the preview and a drag moves it, each delivered to what the window finds under
// the pointer, as a real mouse is: on a fresh preview, and where the warning about a plan without rooms
// stood before it was closed.
TEST_P(PlanPointerTest, TheWheelZoomsAndADragMovesThePlan)
{
    const bool warnedFirst = GetParam();
    if (warnedFirst) {
        pick({ file(QStringLiteral("empty.dxf"), planWithoutRooms) });
        ASSERT_TRUE(waitUntil([this] { return dialogWith(QStringLiteral("No rooms could be found.")); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([this] { return subtitle().endsWith(QStringLiteral("empty.dxf")); }));
        // The warning must be gone before the pointer is aimed, or childAt() below could still hit
        // it instead of the plan.
        ASSERT_TRUE(waitUntil([this] { return !dialogWith(QStringLiteral("No rooms could be found.")); }));
    }
    pick({ file(QStringLiteral("office.dxf"), fixturePlan()) });
    ASSERT_TRUE(waitUntil([this] { return subtitle().endsWith(QStringLiteral("office.dxf")); }));
    auto* renderer = find<ui::FloorPlanRenderer>(QStringLiteral("floorPlanRenderer"));
    ASSERT_TRUE(renderer && renderer->cubit());
    QTest::qWait(300);
    QWidget* window = renderer->window();
    const QPoint centre = renderer->mapTo(window, renderer->rect().center());
    // childAt() gives the innermost visible child at that point. Anything left lying over the plan
    // would be found here and would take the events in its place, which is what the second case
    // looks for.
    QWidget* target = window->childAt(centre);
    ASSERT_TRUE(target);
    // Event positions are relative to the receiving widget, so the window point is converted to
    // the target's own coordinates.
    const QPointF at = target->mapFrom(window, centre);
    const double scale = renderer->cubit()->state().scale;

    // Qt counts wheel angles in eighths of a degree, so 120 is 15 degrees, one usual notch, turned
    // away from the user.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    EXPECT_TRUE(waitUntil([&] { return renderer->cubit()->state().scale > scale; }))
        << renderer->cubit()->state().scale << " " << target->metaObject()->className();

    // Read after the zoom, because zooming may shift the offset too and the drag check would then
    // pass without any drag.
    const QPointF offset = renderer->cubit()->state().offset;
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    // Five moves, 20 ms apart, go from (20, 10) to (100, 50) off the start, and the release comes
    // at that last point.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(target, at.toPoint() + QPoint(20 * step, 10 * step), 20);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at.toPoint() + QPoint(100, 50), 20);
    EXPECT_TRUE(waitUntil([&] { return renderer->cubit()->state().offset != offset; }));
}

// The generator gives the cases readable names ending in "fresh" and "afterTheWarning"; gtest
// accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Preview, PlanPointerTest, ::testing::Values(false, true),
    [](const auto& info) { return std::string(info.param ? "afterTheWarning" : "fresh"); });

TEST_F(ImportPreviewPageTest, AnArchiveWithThreePlansOffersThemWithTheFirstChosen)
{
    const QString archive = dir.filePath(QStringLiteral("plans.zip"));
    test::writeArchive(archive, test::TestArchive::zip,
        { { "a/first.dxf", fixturePlan() }, { "b/second.dxf", fixturePlan() },
            { "third.dxf", fixturePlan() } });
    pick({ archive });
    ASSERT_TRUE(waitUntil([this] { return find<ui::OmSelectionDialog>(QString()) != nullptr; }));
    auto* choice = find<ui::OmSelectionDialog>(QString());
    // The value is the position in the list, so 0 stands for a/first.dxf, and confirming without
    // touching an entry must load that one.
    EXPECT_EQ(choice->value(), std::optional<QVariant>(QVariant(0)));
    for (const char* name : { "a/first.dxf", "b/second.dxf", "third.dxf" })
        EXPECT_TRUE(dialogWith(QString::fromLatin1(name))) << name;
    choice->confirmButton()->click();
    // Compared in full: the subtitle is the path inside the archive, without the archive's own
    // name.
    ASSERT_TRUE(waitUntil([this] { return subtitle() == QStringLiteral("a/first.dxf"); }));
    EXPECT_TRUE(find(QStringLiteral("floorPlanRenderer")));
    EXPECT_TRUE(controller->requests().isEmpty());
}

TEST_F(ImportPreviewPageTest, FailuresAndWarningsAreToldAndLeaveTheLastPlan)
{
    pick({ file(QStringLiteral("empty.dxf"), planWithoutRooms) });
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("warningItem_0")) != nullptr; }));
    EXPECT_TRUE(dialogWith(QStringLiteral("No rooms could be found.")));
    ui::ContextExtensions::pop(&root());
    ASSERT_TRUE(waitUntil([this] { return subtitle().endsWith(QStringLiteral("empty.dxf")); }));
    EXPECT_TRUE(find(QStringLiteral("floorPlanRenderer")));
    // A plan without rooms is still accepted: its name and the renderer appear, with a room count
    // of zero.
    EXPECT_EQ(roomsDrawn(), 0);

    pick({ file(QStringLiteral("office.dxf"), fixturePlan()) });
    ASSERT_TRUE(waitUntil([this] { return subtitle().endsWith(QStringLiteral("office.dxf")); }));
    // Kept so that the count after the failed pick can be compared with it.
    const qsizetype drawn = roomsDrawn();
    EXPECT_GT(drawn, 0);

    pick({ file(QStringLiteral("broken.dxf"), QByteArray("a letter, not a drawing\n")) });
    ASSERT_TRUE(
        waitUntil([this] { return dialogWith(QStringLiteral("The file could not be read")) != nullptr; }));
    // Checked once the error is on screen, so the failed pick has been dealt with: name and rooms
    // must still be those of office.dxf.
    EXPECT_TRUE(subtitle().endsWith(QStringLiteral("office.dxf")));
    EXPECT_EQ(roomsDrawn(), drawn);
    EXPECT_TRUE(controller->requests().isEmpty());
}

} // namespace
