/*
 * Feeds a fixture DXF drawing through the application's importer and checks how the import status
 * dialog, and the button that opens it, present the result. The imported plan is first altered so
 * that it also holds a missing unit and a push-button, then handed to the dialog or the button,
 * and the tiles on screen are flattened into strings for comparison. Tests that only concern
 * number, point and unit texts run without a window.
 */
#include "dialog_fixture.h"

#include "domain/light_management/building_structure/dxf_import/import_task.h"
#include "infrastructure/light_management/dxf_import/dxf_building_structure_importer.h"
#include "l10n/app_localizations.h"
#include "misc/uuid_service.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/status_dialog/building_structure_status_dialog.h"
#include "presentation/utils/om_widgets/status_dialog/dialog_expansion_tile.h"
#include "presentation/utils/om_widgets/status_dialog/linear_dimension_unit_extension.h"
#include "presentation/utils/om_widgets/status_dialog/om_status_action_button.h"
#include "presentation/utils/om_widgets/status_dialog/status_list_tile.h"
#include "support/run_task.h"

#include <atomic>

namespace {

using namespace ui;

// The fixture plan as the application's importer reads it.
domain::ImportResult importFixturePlan()
{
    // The generator is a callable that may be copied, and an atomic cannot be, so the counter sits
    // behind a shared pointer that each copy shares. It is incremented before use: the ids run
    // id-1, id-2 and so on, the same on each run.
    auto next = std::make_shared<std::atomic<int>>(0);
    infra::DxfBuildingStructureImporter importer(infra::DxfParser(),
        std::make_shared<const foundation::UuidService>(
            [next] { return QStringLiteral("id-%1").arg(++*next); }));
    // Import takes two steps: the paths are first turned into tasks, and only running a task
    // yields a result. One path has to give exactly one task here.
    const auto tasks = test::runTask(
        importer.identifyImportTasksFromPaths({ QStringLiteral(OM_WIDGETS_FIXTURES "/status_plan.dxf") }));
    EXPECT_TRUE(tasks.value && tasks.value->size() == 1);
    const auto result = test::runTask(tasks.value->front()->run());
    EXPECT_FALSE(result.threw());
    // gtest's ASSERT macros return void and cannot be used in a function that returns a value, so
    // a run without a value falls back to an empty result and the calling test carries on with
    // that.
    return result.value.value_or(domain::ImportResult {});
}

// The plan with what an importer cannot deliver: a drawing without unit and a push-button position.
domain::ImportResult reportedPlan()
{
    domain::ImportResult result = importFixturePlan();
    // A unitless drawing still counts as having its unit set: the dialog test expects the row
    // "Unit = Unitless" without the red mark.
    result.metaData.unit = domain::LinearDimensionUnit::unitless;
    const domain::DevicePosition button(QStringLiteral("button-1"), QPointF(2, 3), {}, 1.1,
        domain::DeviceTypeInfo::generic(domain::DeviceType::basicSwitch));
    // The button goes into a room of its own, with a fixed id outside the id-N pattern of the
    // generated ones, so the imported room keeps its content. Its basicSwitch type is what the
    // dialog lists as "Pushbutton".
    result.rooms << domain::Room(QStringLiteral("room-2"),
        domain::Name::withoutValidation(QStringLiteral("Hall")), domain::RoomGeometry(), { button });
    return result;
}

// Turns each tile below the section into one line, such as "Unit = Unitless", or "Author = -
// (red)" for a value that was not set. The caption is the tile's first label, so each tile needs
// at least one. The red suffix follows isSet() and not the painted colour, which the dialog test
// compares separately.
QStringList rowsOf(QWidget* section)
{
    QStringList rows;
    for (auto* tile : section->findChildren<StatusListTile*>()) {
        const QList<OmLabel*> labels = tile->findChildren<OmLabel*>();
        rows << labels[0]->text() + QStringLiteral(" = ") + tile->shownValue()
                + (tile->isSet() ? QString() : QStringLiteral(" (red)"));
    }
    return rows;
}

// shortestDecimal uses as few digits as the value needs but keeps at least one decimal (3 gives
// "3.0"), while pointText pads to two (1.5 gives "1.50").
TEST(StatusDialogTexts, NumbersAndUnits)
{
    EXPECT_EQ(BuildingStructureStatusDialog::shortestDecimal(3), QStringLiteral("3.0"));
    EXPECT_EQ(BuildingStructureStatusDialog::shortestDecimal(2.75), QStringLiteral("2.75"));
    EXPECT_EQ(BuildingStructureStatusDialog::shortestDecimal(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(BuildingStructureStatusDialog::pointText({ 1.5, 2 }), QStringLiteral("x: 1.50 \t y: 2.00"));
}

class StatusDialog : public DialogFixture
{
};

TEST_F(StatusDialog, ReportsWhatThePlanSetAndWhatItMissed)
{
    auto outcome = open<bool>(window.get(), [] { return new BuildingStructureStatusDialog(reportedPlan()); });
    QWidget* meta = dialog()->findChild<QWidget*>(QStringLiteral("MetaDataSection"));
    ASSERT_NE(meta, nullptr);
    // The list also fixes the order of the rows. The parentheses around it keep the preprocessor
    // from splitting the macro's arguments at the commas inside the braces.
    EXPECT_EQ(rowsOf(meta),
        (QStringList { QStringLiteral("Project name = - (red)"), QStringLiteral("Project number = - (red)"),
            QStringLiteral("Author = - (red)"), QStringLiteral("Unit = Unitless"),
            QStringLiteral("Floor = - (red)"), QStringLiteral("Description = - (red)"),
            QStringLiteral("DXF version = AC1032") }));
    for (auto* tile : meta->findChildren<StatusListTile*>())
        EXPECT_EQ(tile->markColor(),
            tile->isSet() ? currentTheme().color(OmColorExtension::success)
                          : currentTheme().scheme(SchemeColor::error));

    QWidget* rooms = dialog()->findChild<QWidget*>(QStringLiteral("RoomsSection"));
    const QStringList roomRows = rowsOf(rooms);
    EXPECT_TRUE(roomRows.contains(QStringLiteral("Room name = Office")));
    EXPECT_TRUE(roomRows.contains(QStringLiteral("Room height = 3.0")));
    // Either caption is accepted for the point; if neither is there, the failure message prints
    // the rows that were found.
    EXPECT_TRUE(roomRows.contains(QStringLiteral("Position = x: 1.50 \t y: 2.00"))
        || roomRows.contains(QStringLiteral("Coordinate = x: 1.50 \t y: 2.00")))
        << roomRows.join(QLatin1Char('|'));
    EXPECT_TRUE(roomRows.contains(QStringLiteral("Type = Luminaire")));
    EXPECT_TRUE(roomRows.contains(QStringLiteral("Type = Sensor")));
    EXPECT_TRUE(roomRows.contains(QStringLiteral("Type = Pushbutton")));
    // A device height is written with two decimals, unlike the room height above, which takes the
    // shortest form.
    EXPECT_TRUE(roomRows.contains(QStringLiteral("Height = 2.80")));

    // Rooms start collapsed; a click on a room's title opens it.
    auto* firstRoom = rooms->findChild<DialogExpansionTile*>(QStringLiteral("DialogExpansionTile"));
    ASSERT_NE(firstRoom, nullptr);
    EXPECT_FALSE(firstRoom->isExpanded());
    QTest::mouseClick(firstRoom->header(), Qt::LeftButton);
    EXPECT_TRUE(firstRoom->isExpanded());

    QTest::mouseClick(
        dialog()->findChild<QWidget*>(QStringLiteral("BuildingStructureStatusDialogCloseButton")),
        Qt::LeftButton);
    ASSERT_TRUE(finish(outcome));
    // Closing by the button delivers an actual false, which differs from an empty optional, the
    // form of an answer without a value.
    EXPECT_EQ(*outcome->result, std::optional<bool>(false));
}

TEST_F(StatusDialog, ActionButtonIsAnIconOnADesktopWindowAndATapOutsideGivesNoResult)
{
    openWindow({ 1920, 1200 });
    auto* button = add(new OmStatusActionButton(reportedPlan()));
    EXPECT_FALSE(button->showsText());
    EXPECT_GE(button->sizeHint().height(), 32);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->objectName(), QStringLiteral("ImportStatusDialog"));
    // A point three pixels from the layer's corner lies outside the dialog. The route need not be
    // gone at once, so the check polls for up to two seconds.
    QTest::mouseClick(layer(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(QTest::qWaitFor([this] { return layer()->routes().isEmpty(); }, 2000));
}

TEST_F(StatusDialog, ActionButtonShowsItsTextOnTablets)
{
    // The same button shows an icon alone at a width of 1920 and its text at 1000, so the window
    // must have its size before the button is added.
    openWindow({ 1000, 800 });
    auto* button = add(new OmStatusActionButton(reportedPlan()));
    EXPECT_TRUE(button->showsText());
    EXPECT_EQ(button->text(), QStringLiteral("Information"));
}

TEST(LinearDimensionUnitExtension, PluralNamesOfEveryUnit)
{
    // The English texts are looked up directly, which frees the expected strings from the language
    // the application runs in.
    const auto texts = l10n::lookupAppLocalizations(QStringLiteral("en"));
    const QList<std::pair<domain::LinearDimensionUnit, QString>> cases {
        { domain::LinearDimensionUnit::unitless, QStringLiteral("Unitless") },
        { domain::LinearDimensionUnit::inches, QStringLiteral("Inches") },
        { domain::LinearDimensionUnit::feet, QStringLiteral("Feet") },
        { domain::LinearDimensionUnit::miles, QStringLiteral("Miles") },
        { domain::LinearDimensionUnit::millimeters, QStringLiteral("Millimetres") },
        { domain::LinearDimensionUnit::centimeters, QStringLiteral("Centimetres") },
        { domain::LinearDimensionUnit::meters, QStringLiteral("Metres") },
        { domain::LinearDimensionUnit::kilometers, QStringLiteral("Kilometres") },
    };
    for (const auto& [unit, text] : cases)
        EXPECT_EQ(LinearDimensionUnitExtension::getUnitTranslation(unit, *texts), text);
}

} // namespace
