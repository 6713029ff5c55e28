#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_service.h"

#include "domain/quorvane_system/firmware_update/local_firmware_storage.h"
#include "domain/quorvane_system/firmware_update/mandatory_firmware.h"
#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "domain/quorvane_system/quorvane_management/quorvane_management_adapter.h"

#include <stdexcept>

namespace domain {
namespace {

// The coroutines take their collaborators by value, so they never reach back into the service.

QCoro::Task<bool> ready(bool value)
{
    co_return value;
}

QCoro::Task<bool> newerFirmwareStored(std::shared_ptr<LocalFirmwareStorage> storage, FirmwareVersion current)
{
    const Firmware latest = co_await storage->getFirmware(current.edition());
    co_return latest.version() != FirmwareVersion::invalid() && latest.version().isNewerThan(current);
}

QCoro::Task<bool> storedFirmwareReaches(
    std::shared_ptr<LocalFirmwareStorage> storage, FirmwareEdition edition, FirmwareVersion mandatory)
{
    const Firmware latest = co_await storage->getFirmware(edition);
    co_return latest.version() != FirmwareVersion::invalid() && latest.version() >= mandatory;
}

QCoro::Task<> installStoredFirmware(std::shared_ptr<LocalFirmwareStorage> storage,
    std::shared_ptr<QuorvaneFirmwareUpdateAdapter> updateAdapter, FirmwareEdition edition,
    std::function<void()> onFileServerError)
{
    Firmware latest = co_await storage->getFirmware(edition);
    co_await updateAdapter->updateFirmware(std::move(latest), std::move(onFileServerError));
}

QCoro::Task<> rebootAndDisconnect(std::shared_ptr<QuorvaneManagementAdapter> management,
    std::shared_ptr<QuorvaneConnectionAdapter> connection)
{
    co_await management->reboot();
    co_await connection->disconnect();
}

} // namespace

QuorvaneFirmwareUpdateService::QuorvaneFirmwareUpdateService(
    std::shared_ptr<LocalFirmwareStorage> localFirmwareStorage,
    std::shared_ptr<QuorvaneConnectionAdapter> connectionAdapter,
    std::shared_ptr<QuorvaneFirmwareUpdateAdapter> firmwareUpdateAdapter,
    std::shared_ptr<QuorvaneManagementAdapter> managementAdapter)
    : m_localFirmwareStorage(std::move(localFirmwareStorage))
    , m_connectionAdapter(std::move(connectionAdapter))
    , m_firmwareUpdateAdapter(std::move(firmwareUpdateAdapter))
    , m_managementAdapter(std::move(managementAdapter))
{
}

FirmwareVersion QuorvaneFirmwareUpdateService::getCurrentFirmwareVersion() const
{
    const std::shared_ptr<const Quorvane> quorvane = m_connectionAdapter->connectedQuorvane();
    if (!quorvane)
        throw std::logic_error("firmware checks need a connected controller");
    return quorvane->firmwareVersion().value_or(FirmwareVersion::invalid());
}

QCoro::Task<Firmware> QuorvaneFirmwareUpdateService::getLatestFirmware()
{
    return m_localFirmwareStorage->getFirmware(getCurrentFirmwareVersion().edition());
}

QCoro::Task<bool> QuorvaneFirmwareUpdateService::updateAvailable()
{
    return newerFirmwareStored(m_localFirmwareStorage, getCurrentFirmwareVersion());
}

std::optional<FirmwareVersion> QuorvaneFirmwareUpdateService::getMandatoryVersion() const
{
    return MandatoryFirmware::versionFor(getCurrentFirmwareVersion().edition());
}

QCoro::Task<bool> QuorvaneFirmwareUpdateService::mandatoryUpdateAvailable()
{
    const std::optional<FirmwareVersion> mandatory = getMandatoryVersion();
    if (!mandatory)
        return ready(false);
    return storedFirmwareReaches(m_localFirmwareStorage, getCurrentFirmwareVersion().edition(), *mandatory);
}

QCoro::Task<bool> QuorvaneFirmwareUpdateService::mandatoryUpdateNeeded()
{
    const FirmwareVersion current = getCurrentFirmwareVersion();
    const std::optional<FirmwareVersion> mandatory = MandatoryFirmware::versionFor(current.edition());
    return ready(mandatory && mandatory->isNewerThan(current));
}

QCoro::Task<> QuorvaneFirmwareUpdateService::updateFirmware(std::function<void()> onFileServerError)
{
    return installStoredFirmware(m_localFirmwareStorage, m_firmwareUpdateAdapter,
        getCurrentFirmwareVersion().edition(), std::move(onFileServerError));
}

foundation::Stream<FirmwareUpdateInformation> QuorvaneFirmwareUpdateService::firmwareUpdateInformation() const
{
    return m_firmwareUpdateAdapter->firmwareUpdateInformation();
}

QCoro::Task<> QuorvaneFirmwareUpdateService::finishFirmwareUpdate()
{
    return m_firmwareUpdateAdapter->finishFirmwareUpdate();
}

QCoro::Task<FirmwareUpdateInformation> QuorvaneFirmwareUpdateService::getFirmwareUpdateState()
{
    return m_firmwareUpdateAdapter->getFirmwareUpdateInformation();
}

QCoro::Task<> QuorvaneFirmwareUpdateService::reboot()
{
    return rebootAndDisconnect(m_managementAdapter, m_connectionAdapter);
}

} // namespace domain
