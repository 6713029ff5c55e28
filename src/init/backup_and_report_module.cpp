#include "init/backup_and_report_module.h"

#include "domain/platform/file_picker.h"
#include "domain/platform/platform_info.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/acceptance_protocol/rest_acceptance_protocol_data_fetcher.h"
#include "infrastructure/backup/rest_back_up_configuration_adapter.h"
#include "presentation/acceptance_protocol/acceptance_protocol_pdf_creator.h"
#include "presentation/utils/context_extensions.h"

namespace init {
namespace {

const l10n::AppLocalizations& userCatalogue()
{
    return ui::ContextExtensions::l10n();
}

} // namespace

void registerBackupAndReport(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<infra::FileSystemUtil>([] { return std::make_shared<infra::FileSystemUtil>(); });
    registry.registerFactory<domain::AcceptanceProtocolCreator>([locator] {
        return std::make_shared<ui::AcceptanceProtocolPdfCreator>(
            locator->get<domain::PlatformInfo>(), userCatalogue, locator->get<foundation::Clock>());
    });
    registry.registerFactory<domain::AcceptanceProtocolDataFetcher>([locator] {
        return std::make_shared<infra::RestAcceptanceProtocolDataFetcher>(
            infra::RestAcceptanceProtocolDataFetcher::Dependencies {
                locator->get<infra::ISystemRestApi>(),
                locator->get<infra::IGroupRestApi>(),
                locator->get<infra::ISceneRestApi>(),
                locator->get<infra::ITaskModuleRestApi>(),
                locator->get<infra::INetworkRestApi>(),
                locator->get<infra::ISensorGroupRestApi>(),
                locator->get<domain::DeviceInterfaceRepository>(),
                locator->get<domain::NetworkSettingsAdapter>(),
                locator->get<domain::PhysicalDeviceRepository>(),
                locator->get<domain::LogicalDeviceRepository>(),
                locator->get<domain::ScheduleRepository>(),
                locator->get<infra::AggregatedGroupMapping>(),
                [locator] {
                    return std::shared_ptr<const domain::Quorvane>(locator->get<domain::Quorvane>());
                },
            });
    });
}

void registerLoggedInBackup(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<domain::BackupConfigurationAdapter>([locator] {
        return std::make_shared<infra::RestBackUpConfigurationAdapter>(locator->get<infra::IRestCaller>(),
            locator->get<infra::ApiUtils>(), locator->get<infra::FileSystemUtil>(),
            locator->get<domain::FilePicker>(), userCatalogue, locator->get<foundation::Clock>());
    });
}

} // namespace init
