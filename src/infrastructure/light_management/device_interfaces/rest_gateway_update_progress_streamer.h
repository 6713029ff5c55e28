#pragma once

#include "domain/light_management/device_interface/device_interface_firmware_update_progress.h"
#include "foundation/async/clock.h"
#include "foundation/streams/stream.h"
#include "infrastructure/rest_api/rest_api/i_device_interface_rest_api.h"

#include <chrono>
#include <memory>
#include <optional>

namespace infra {

// Follows a firmware update of the Ethernet DALI gateways: notes the connected gateways that can be
// updated, then polls the update list every 2 s and publishes how many of them went offline and came back
// reporting success, until all have. An update not finished 20 minutes after its start ends the stream
// with DomainErrorException(technicalError). Failed polls are logged and the next tick tries again.
class RestGatewayUpdateProgressStreamer
{
public:
    static constexpr std::chrono::seconds pollPeriod { 2 };
    static constexpr std::chrono::minutes updateDeadline { 20 };

    RestGatewayUpdateProgressStreamer(
        std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi, std::shared_ptr<foundation::Clock> clock);
    ~RestGatewayUpdateProgressStreamer();
    RestGatewayUpdateProgressStreamer(const RestGatewayUpdateProgressStreamer&) = delete;
    RestGatewayUpdateProgressStreamer& operator=(const RestGatewayUpdateProgressStreamer&) = delete;

    // Done when the gateways to follow are known and polling runs. A failed read of the update list
    // reaches the caller; the new stream then stays open and nothing polls.
    QCoro::Task<> start();
    void stop();
    // None before the first start and after a stop.
    std::optional<foundation::Stream<domain::DeviceInterfaceFirmwareUpdateProgress>> stream() const;

    // What the polls share; a poll under way may outlive the streamer.
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace infra
