#include "init/firmware_module.h"

#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/firmware_update/firmware_download_adapter.h"
#include "infrastructure/platform_adapters/resource_asset_bundle.h"

namespace init {

void registerFirmware(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<infra::AssetFirmwareFilesHelper>([] {
        return std::make_shared<infra::AssetFirmwareFilesHelper>(
            std::make_shared<infra::ResourceAssetBundle>());
    });
    registry.registerFactory<infra::DocumentsFirmwareFilesHelper>(
        [] { return std::make_shared<infra::DocumentsFirmwareFilesHelper>(); });
    registry.registerLazySingleton<infra::LocalFirmwareStorage>([locator] {
        return std::make_shared<infra::LocalFirmwareStorage>(
            locator->get<infra::DocumentsFirmwareFilesHelper>(),
            locator->get<infra::AssetFirmwareFilesHelper>());
    });
    registry.registerLazySingleton<domain::LocalFirmwareStorage>(
        [locator] { return locator->get<infra::LocalFirmwareStorage>(); });
    registry.registerFactory<domain::RemoteFirmwareAdapter>([locator] {
        return std::make_shared<infra::FirmwareDownloadAdapter>(
            locator->get<infra::OmbrixSoloApi>(), locator->get<infra::LocalFirmwareStorage>());
    });
    registry.registerSingleton<domain::QuorvaneFirmwareDownloadService>([locator] {
        return std::make_shared<domain::QuorvaneFirmwareDownloadService>(
            locator->get<domain::LocalFirmwareStorage>(), locator->get<domain::RemoteFirmwareAdapter>());
    });
}

} // namespace init
