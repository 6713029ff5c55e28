#pragma once

#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_adapter.h"
#include "domain/quorvane_system/quorvane_management/quorvane_management_adapter.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/firmware_update/file_server/update_file_server.h"
#include "infrastructure/firmware_update/local_firmware_storage.h"
#include "infrastructure/platform_adapters/connectivity/source_ip_address_resolver.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace infra {

// Installs a firmware package on the connected controller over the air. The controller pulls the package
// itself from the local file server, which listens only on this computer's address towards the
// controller and serves only this package to it, below a random path segment that only the update's
// address carries. The controller's progress is polled from "rest/system/otaupdate" once the order is sent,
// one read at a time, for at most 30 minutes; the message it showed before the order counts as `idle` until
// it changes. Every failure to start, and the end of the 30 minutes, publishes `error`, ends the polling and
// stops the server.
class RestQuorvaneFirmwareUpdateAdapter : public domain::QuorvaneFirmwareUpdateAdapter
{
public:
    static constexpr quint16 fileServerPort = 9000;

    struct Dependencies
    {
        std::shared_ptr<ISystemRestApi> systemApi;
        std::shared_ptr<UpdateFileServer> fileServer;
        std::shared_ptr<SourceIpAddressResolver> sourceIpAddressResolver;
        std::shared_ptr<domain::QuorvaneManagementAdapter> managementAdapter;
        std::shared_ptr<LocalFirmwareStorage> localFirmwareStorage;
        // The connected controller's IP address.
        std::function<QString()> controllerIp;
        quint16 port = fileServerPort;
        // An update the controller has not finished by then will not finish.
        std::chrono::milliseconds deadline = std::chrono::minutes(30);
    };

    explicit RestQuorvaneFirmwareUpdateAdapter(Dependencies dependencies);
    ~RestQuorvaneFirmwareUpdateAdapter() override;

    // Never fails: a state that cannot be read is `error`.
    QCoro::Task<domain::FirmwareUpdateInformation> getFirmwareUpdateInformation(
        bool increasedTimeout) override;
    QCoro::Task<> updateFirmware(domain::Firmware firmware, std::function<void()> onFileServerError) override;
    QCoro::Task<> finishFirmwareUpdate() override;
    foundation::Stream<domain::FirmwareUpdateInformation> firmwareUpdateInformation() const override;
    QCoro::Task<> copyFirmwareAssetsToDocuments() override;
    // The controller's free memory; none when it cannot be read.
    QCoro::Task<std::optional<qint64>> getFreeMemoryInKb();

private:
    // What the coroutines and the poll timer share; they may outlive the adapter.
    struct Shared
    {
        Dependencies dependencies;
        foundation::StreamController<domain::FirmwareUpdateInformation> information;
        std::unique_ptr<QTimer> pollTimer;
        QDeadlineTimer deadline;
        bool polling = false;
        bool pollInFlight = false;
        // The controller's message read just before the order; none once it has changed.
        std::optional<QString> messageBeforeOrder;
    };

    static QCoro::Task<domain::FirmwareUpdateInformation> readInformation(
        std::shared_ptr<Shared> shared, bool increasedTimeout);
    // None when it cannot be read; the failure is logged.
    static QCoro::Task<std::optional<dto::OtaUpdate>> readRecord(
        std::shared_ptr<ISystemRestApi> systemApi, bool increasedTimeout);
    static void logState(domain::FirmwareUpdateStateEnum state);
    static QCoro::Task<std::optional<qint64>> readFreeMemory(std::shared_ptr<ISystemRestApi> systemApi);
    static QCoro::Task<> start(
        std::shared_ptr<Shared> shared, domain::Firmware firmware, std::function<void()> onFileServerError);
    static QCoro::Task<> upload(std::shared_ptr<Shared> shared, domain::Firmware firmware,
        std::chrono::milliseconds period, std::function<void()> onFileServerError);
    static QCoro::Task<> giveUp(std::shared_ptr<Shared> shared);
    static QCoro::Task<> finish(std::shared_ptr<Shared> shared);
    static void startPolling(const std::shared_ptr<Shared>& shared, std::chrono::milliseconds period);
    static void poll(const std::shared_ptr<Shared>& shared);
    static QCoro::Task<> pollOnce(std::shared_ptr<Shared> shared);
    static bool stillBeforeOrder(Shared& shared, const dto::OtaUpdate& record);
    static void stopPolling(Shared& shared);
    static void publish(Shared& shared, domain::FirmwareUpdateStateEnum state);
    static domain::FirmwareUpdateInformation informationOf(
        const Shared& shared, domain::FirmwareUpdateStateEnum state);

    std::shared_ptr<Shared> m_shared;
};

} // namespace infra
