#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"
#include "infrastructure/firmware_update/firmware_download_adapter.h"
#include "support/initialized_registry.h"

#include <gtest/gtest.h>

namespace {

using FirmwareRegistrations = test::InitializedRegistry;

TEST_F(FirmwareRegistrations, OneStorageServesEveryLineAndEachRequestGetsItsOwnDownloadAdapter)
{
    const auto storage = registry.get<infra::LocalFirmwareStorage>();
    EXPECT_EQ(registry.get<domain::LocalFirmwareStorage>(), storage);
    EXPECT_NE(registry.get<infra::DocumentsFirmwareFilesHelper>(),
        registry.get<infra::DocumentsFirmwareFilesHelper>());
    const auto adapter = registry.get<domain::RemoteFirmwareAdapter>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::FirmwareDownloadAdapter>(adapter), nullptr);
    EXPECT_NE(adapter, registry.get<domain::RemoteFirmwareAdapter>());
    EXPECT_EQ(registry.get<domain::QuorvaneFirmwareDownloadService>(),
        registry.get<domain::QuorvaneFirmwareDownloadService>());
}

} // namespace
