/*
 * Asks the registry for the holders behind the import and report screens and checks the state each
 * one starts in. Some holders are requested with get alone, others with getWith and the values
 * they start from. The expected states of the latter are built from the loaded building
 * repository, so the fixture's SetUp must have finished its load.
 */
#include "application/light_management/acceptance_protocol/acceptance_protocol_cubit.h"
#include "application/light_management/building_structure/import/building_structure_customization_cubit.h"
#include "application/light_management/building_structure/import/building_structure_file_import_cubit.h"
#include "application/light_management/building_structure/import/building_structure_upload_cubit.h"
#include "application/light_management/building_structure/import/import_target_selection_cubit.h"
#include "application/light_management/building_structure/import/imported_building.h"
#include "import_session_fixture.h"

#include <gtest/gtest.h>

namespace {

using ImportRegistrationsTest = test::light_management::ImportSessionFixture;

// Each screen makes its own holder: every request gives a new one in its first state.
TEST_F(ImportRegistrationsTest, ScreensMakeTheirHoldersDuringALogin)
{
    // The first holder stays alive in fileImport while the second is made, so equal addresses
    // could only mean that the same object was given twice.
    const auto fileImport = get<app::BuildingStructureFileImportCubit>();
    EXPECT_NE(fileImport, get<app::BuildingStructureFileImportCubit>());
    EXPECT_EQ(fileImport->state().toString(), "BuildingStructureFileImportState.initial()");

    const auto targets
        = registry.getWith<app::ImportTargetSelectionCubit>(std::optional<QString>(QStringLiteral("b1")));
    EXPECT_EQ(targets->state(),
        (app::ImportTargetSelectionState {
            QList<domain::Building>(buildings->state().values().begin(), buildings->state().values().end()),
            QStringLiteral("b1") }));
    EXPECT_EQ(targets->state().buildings.size(), 1);

    const domain::ImportResult read = result(QStringLiteral(" Head office "), QStringLiteral("Roof"),
        { plannedRoom(QStringLiteral("Lab"), QRectF(0, 0, 2, 2)) });
    // The project name is read with a blank on each side while b1 is stored as Head office, so
    // newImport below expects b1 as the target although the raw texts differ.
    const domain::Building building = app::ImportedBuilding::fromResult(read);
    const auto customization = registry.getWith<app::BuildingStructureCustomizationCubit>(read, building);
    EXPECT_EQ(customization->state(),
        app::BuildingStructureCustomizationState::newImport(
            read, building, buildings->getById(QStringLiteral("b1"))))
        << "the target is matched by the cleaned name";

    EXPECT_EQ(get<app::BuildingStructureUploadCubit>()->state(), app::BuildingStructureUploadState::initial);
    const auto report = get<app::AcceptanceProtocolCubit>();
    EXPECT_NE(report, get<app::AcceptanceProtocolCubit>());
    EXPECT_EQ(report->state().toString(), "AcceptanceProtocolInitialState()");
}

} // namespace
