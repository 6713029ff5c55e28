#include "init/light_plan_import_and_report_module.h"

#include "application/light_management/acceptance_protocol/acceptance_protocol_cubit.h"
#include "application/light_management/building_structure/import/building_structure_customization_cubit.h"
#include "application/light_management/building_structure/import/building_structure_file_import_cubit.h"
#include "application/light_management/building_structure/import/building_structure_upload_cubit.h"
#include "application/light_management/building_structure/import/import_target_selection_cubit.h"
#include "domain/acceptance_protocol/acceptance_protocol_creator.h"
#include "domain/acceptance_protocol/acceptance_protocol_data_fetcher.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/platform/file_picker.h"
#include "domain/platform/share.h"
#include "foundation/registry/service_locator.h"

namespace init {

void registerLightPlanImportAndReport(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::BuildingStructureFileImportCubit>([locator] {
        return std::make_shared<app::BuildingStructureFileImportCubit>(
            locator->get<domain::FileImportTaskScanner>(), locator->get<domain::FilePicker>());
    });
    registry.registerFactoryParam<app::ImportTargetSelectionCubit, std::optional<QString>>(
        [locator](std::optional<QString> selectedId) {
            return std::make_shared<app::ImportTargetSelectionCubit>(
                locator->get<domain::BuildingRepository>(), std::move(selectedId));
        });
    registry.registerFactoryParam<app::BuildingStructureCustomizationCubit, domain::ImportResult,
        domain::Building>([locator](domain::ImportResult result, domain::Building building) {
        return std::make_shared<app::BuildingStructureCustomizationCubit>(
            std::move(result), std::move(building), locator->get<domain::BuildingRepository>());
    });
    registry.registerFactory<app::BuildingStructureUploadCubit>([locator] {
        return std::make_shared<app::BuildingStructureUploadCubit>(
            locator->get<domain::BuildingRepository>());
    });
    registry.registerFactory<app::AcceptanceProtocolCubit>([locator] {
        return std::make_shared<app::AcceptanceProtocolCubit>(
            locator->get<domain::AcceptanceProtocolDataFetcher>(),
            locator->get<domain::AcceptanceProtocolCreator>(), locator->get<domain::Share>());
    });
}

} // namespace init
