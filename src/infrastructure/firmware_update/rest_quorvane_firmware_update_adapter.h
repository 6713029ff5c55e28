#pragma once

#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_adapter.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"

#include <memory>

namespace infra {

// The connected controller's over-the-air update, read from "rest/system/otaupdate". Installing a package
// needs the local firmware file server, which this build does not have: those operations throw
// std::logic_error.
class RestQuorvaneFirmwareUpdateAdapter : public domain::QuorvaneFirmwareUpdateAdapter
{
public:
    explicit RestQuorvaneFirmwareUpdateAdapter(std::shared_ptr<ISystemRestApi> systemApi);

    // Never fails: a state that cannot be read is `error`.
    QCoro::Task<domain::FirmwareUpdateInformation> getFirmwareUpdateInformation(
        bool increasedTimeout) override;
    QCoro::Task<> updateFirmware(domain::Firmware firmware, std::function<void()> onFileServerError) override;
    QCoro::Task<> finishFirmwareUpdate() override;

private:
    std::shared_ptr<ISystemRestApi> m_systemApi;
};

} // namespace infra
