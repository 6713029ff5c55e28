#include "init/firmware_module.h"

#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"
#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_service.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/firmware_update/firmware_download_adapter.h"
#include "infrastructure/firmware_update/rest_quorvane_firmware_update_adapter.h"
#include "infrastructure/platform_adapters/resource_asset_bundle.h"

namespace init {
namespace {

void registerFirmwareFiles(foundation::ServiceLocator& registry)
{
    registry.registerFactory<infra::AssetFirmwareFilesHelper>([] {
        return std::make_shared<infra::AssetFirmwareFilesHelper>(
            std::make_shared<infra::ResourceAssetBundle>());
    });
    registry.registerFactory<infra::DocumentsFirmwareFilesHelper>(
        [] { return std::make_shared<infra::DocumentsFirmwareFilesHelper>(); });
    registerFirmwareStorage(registry);
}

void registerFirmwareInstallation(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<infra::UpdateFileServer>([locator] {
        return std::make_shared<infra::UpdateFileServer>(locator->get<infra::DocumentsFirmwareFilesHelper>());
    });
    // The controller is the one of the login; it is asked for when the update starts.
    registry.registerFactory<domain::QuorvaneFirmwareUpdateAdapter>([locator] {
        return std::make_shared<infra::RestQuorvaneFirmwareUpdateAdapter>(
            infra::RestQuorvaneFirmwareUpdateAdapter::Dependencies {
                locator->get<infra::ISystemRestApi>(),
                locator->get<infra::UpdateFileServer>(),
                locator->get<infra::SourceIpAddressResolver>(),
                locator->get<domain::QuorvaneManagementAdapter>(),
                locator->get<infra::LocalFirmwareStorage>(),
                [locator] { return locator->get<domain::Quorvane>()->address().ip().text(); },
            });
    });
    registry.registerFactory<domain::QuorvaneFirmwareUpdateService>([locator] {
        return std::make_shared<domain::QuorvaneFirmwareUpdateService>(
            locator->get<domain::LocalFirmwareStorage>(), locator->get<domain::QuorvaneConnectionAdapter>(),
            locator->get<domain::QuorvaneFirmwareUpdateAdapter>(),
            locator->get<domain::QuorvaneManagementAdapter>());
    });
}

} // namespace

void registerFirmwareStorage(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<infra::LocalFirmwareStorage>([locator] {
        return std::make_shared<infra::LocalFirmwareStorage>(
            locator->get<infra::DocumentsFirmwareFilesHelper>(),
            locator->get<infra::AssetFirmwareFilesHelper>());
    });
    registry.registerLazySingleton<domain::LocalFirmwareStorage>(
        [locator] { return locator->get<infra::LocalFirmwareStorage>(); });
}

void registerFirmware(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registerFirmwareFiles(registry);
    registry.registerFactory<domain::RemoteFirmwareAdapter>([locator] {
        return std::make_shared<infra::FirmwareDownloadAdapter>(
            locator->get<infra::OmbrixSoloApi>(), locator->get<infra::LocalFirmwareStorage>());
    });
    registry.registerSingleton<domain::QuorvaneFirmwareDownloadService>([locator] {
        return std::make_shared<domain::QuorvaneFirmwareDownloadService>(
            locator->get<domain::LocalFirmwareStorage>(), locator->get<domain::RemoteFirmwareAdapter>());
    });
    registerFirmwareInstallation(registry);
}

} // namespace init
