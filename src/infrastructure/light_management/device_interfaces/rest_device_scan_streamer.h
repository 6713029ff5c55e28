#pragma once

#include "domain/light_management/device_interface/device_interface.h"
#include "foundation/streams/stream.h"
#include "infrastructure/light_management/device_interfaces/rest_device_scan_information_adapter.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <chrono>
#include <memory>

namespace infra {

// Follows DALI bus scans. While any line is followed, the controller's scan list is polled every 3 s and
// each followed line's progress published on a stream of its own; a line whose scan has ended gets one
// last value read from its own scan record, and its stream ends. A followed line that the list does not
// name is finished as soon as its own record says its scan is inactive. After ten failed polls in a row
// every followed stream ends with the last error and following stops. Besides, one line's scan record can
// be polled every 3 s for a detailed view until its scan is inactive. The device, task-module and
// sensor-group lists are read afresh after a line is no longer followed.
class RestDeviceScanStreamer
{
public:
    static constexpr std::chrono::seconds pollPeriod { 3 };
    static constexpr int failedPollsToGiveUp = 10;

    RestDeviceScanStreamer(std::shared_ptr<RestDeviceScanInformationAdapter> scanInformationAdapter,
        std::shared_ptr<IDeviceRestApi> deviceApi, std::shared_ptr<ITaskModuleRestApi> taskModuleApi,
        std::shared_ptr<ISensorGroupRestApi> sensorGroupApi);
    ~RestDeviceScanStreamer();
    RestDeviceScanStreamer(const RestDeviceScanStreamer&) = delete;
    RestDeviceScanStreamer& operator=(const RestDeviceScanStreamer&) = delete;

    // The line's scan stream; a line already followed keeps its stored value and gets its open stream.
    foundation::Stream<domain::DeviceInterface> startDeviceScanStream(
        domain::DeviceInterface deviceInterface);
    void stopPollingDeviceInterface(const domain::DeviceInterface& deviceInterface);
    bool isFollowingAnyLine() const;

    // Replaces a running detailed scan, whose stream ends.
    foundation::Stream<domain::DeviceInterface> startDetailedDeviceScanStream(
        domain::DeviceInterface deviceInterface);
    void stopDetailedDeviceScanStream();

    // What the polls share; a poll under way may outlive the streamer.
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace infra
