#include "application/quorvane_system/network_settings/network_settings_cubit.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/domain_error/domain_error_of.h"
#include "domain/quorvane_system/network_settings/network_settings_adapter.h"
#include "domain/quorvane_system/quorvane_connection/credentials/hostname.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/async/attempt.h"
#include "foundation/events/event_bus.h"

#include <QPointer>

namespace app {
namespace {

using domain::AddressMode;
using domain::DomainError;
using domain::DomainErrorException;
using domain::WifiHotspotMode;

bool needsClientConnection(const NetworkSettingsState& state)
{
    return !state.isNowHotspotMode() && (state.isNowClientMode() || state.clientSettingsChanged())
        && state.desiredNetworkSettings().wifiEnabled;
}

QCoro::Task<> connectClient(
    std::shared_ptr<domain::NetworkSettingsAdapter> adapter, DesiredNetworkSettings desired)
{
    QString address;
    QString netmask;
    QString gateway;
    if (desired.wifiAddressMode == AddressMode::manually && desired.wifiClientAddress) {
        address = desired.wifiClientAddress->address();
        netmask = desired.wifiClientAddress->netmask();
        gateway = desired.wifiClientAddress->gateway().value_or(QString());
    }
    co_await adapter->connectToWifiNetwork(
        *desired.wifiClientSsid, *desired.wifiClientPassword, address, netmask, gateway);
}

QCoro::Task<> writeWifi(std::shared_ptr<domain::NetworkSettingsAdapter> adapter, NetworkSettingsState state)
{
    const DesiredNetworkSettings& desired = state.desiredNetworkSettings();
    if (state.activeWifiChanged())
        co_await adapter->setAcivateWifi(desired.wifiEnabled);
    if (state.wifiChannelChanged())
        co_await adapter->setWifiChannel(desired.wifiChannel);
    if (state.isNowHotspotMode())
        co_await adapter->disconnectFromWifiNetwork();
    else if (needsClientConnection(state))
        co_await connectClient(adapter, desired);
}

QCoro::Task<> writeInterfaces(
    std::shared_ptr<domain::NetworkSettingsAdapter> adapter, NetworkSettingsState state)
{
    const auto& desired = state.desiredNetworkSettings().interfaces;
    const auto& ethernet = state.quorvaneNetworkSettings()->ethernetSettings();
    if (!desired || !ethernet)
        co_return;
    const QList<domain::NetworkInterfaceSettings>& loaded = ethernet->interfaces();
    for (qsizetype index = 0; index < desired->size(); ++index) {
        const domain::NetworkInterfaceSettings& interface = desired->at(index);
        if (index < loaded.size() && loaded.at(index) == interface)
            continue;
        co_await adapter->updateNetworkInterfaceSettings(interface);
    }
}

// A client connection needs both the network and its password; without them nothing is written.
QCoro::Task<> write(std::shared_ptr<domain::NetworkSettingsAdapter> adapter, NetworkSettingsState state)
{
    const DesiredNetworkSettings& desired = state.desiredNetworkSettings();
    if (needsClientConnection(state) && (!desired.wifiClientSsid || !desired.wifiClientPassword))
        throw DomainErrorException(DomainError::wrongConfiguration);
    co_await writeWifi(adapter, state);
    co_await writeInterfaces(adapter, state);
    if (state.requiresReboot())
        co_await adapter->reloadHotspot();
}

// Values the controller refused drop the edits and the loaded settings, to be read again; any other failure
// keeps both, so the user can save the same edits again.
NetworkSettingsState failedSave(const NetworkSettingsState& saving, DomainError error)
{
    if (error == DomainError::wrongConfiguration)
        return NetworkSettingsState::error(error);
    DesiredNetworkSettings kept = saving.desiredNetworkSettings();
    kept.isSaving = false;
    kept.error = error;
    return saving.withDesired(std::move(kept));
}

// The holder shows every failure; one that is no domain error also reaches the caller, to be logged.
void rethrowUnexpected(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DomainErrorException&) {
    }
}

} // namespace

NetworkSettingsCubit::NetworkSettingsCubit(
    std::shared_ptr<domain::NetworkSettingsAdapter> adapter, std::shared_ptr<foundation::EventBus> eventBus)
    : Cubit(NetworkSettingsState::initial())
    , m_adapter(std::move(adapter))
    , m_eventBus(std::move(eventBus))
{
}

QCoro::Task<> NetworkSettingsCubit::loadSettings()
{
    emit(NetworkSettingsState::loading());
    QPointer self(this);
    auto reading = foundation::attempt(m_adapter->getNetworkSettings());
    const foundation::Attempt<domain::NetworkSettings> loaded = co_await std::move(reading);
    if (self)
        emit(loaded.failed() ? NetworkSettingsState::error(domain::domainErrorOf(loaded.error))
                             : NetworkSettingsState::data(*loaded.value));
    if (loaded.failed())
        rethrowUnexpected(loaded.error);
}

QCoro::Task<> NetworkSettingsCubit::saveChanges()
{
    if (isCurrentlyBusy() || !state().quorvaneNetworkSettings())
        co_return;
    const NetworkSettingsState saved = state();
    DesiredNetworkSettings saving = saved.desiredNetworkSettings();
    saving.isSaving = true;
    saving.error = std::nullopt;
    emit(saved.withDesired(saving));
    QPointer self(this);
    auto writing = foundation::attempt(write(m_adapter, saved));
    const auto written = co_await std::move(writing);
    if (written.failed()) {
        if (self)
            emit(failedSave(state(), domain::domainErrorOf(written.error)));
        rethrowUnexpected(written.error);
        co_return;
    }
    if (!self)
        co_return;
    DesiredNetworkSettings done = state().desiredNetworkSettings();
    done.isSaving = false;
    done.enableSaveButton = false;
    done.reconnectRequired = true;
    emit(state().withDesired(done));
}

QCoro::Task<> NetworkSettingsCubit::changeHostname(domain::Hostname hostname)
{
    using Record = std::shared_ptr<const domain::Quorvane>;
    const auto bus = m_eventBus;
    bus->fire(std::make_shared<const UpdateInProgress<Record>>(UpdateState<Record>::Data()));
    auto renaming = foundation::attempt(m_adapter->setHostname(std::move(hostname)));
    const auto renamed = co_await std::move(renaming);
    // Listeners never stay in progress: an unexpected failure also ends the change before it is rethrown.
    const CommandEnd<Record> end = renamed.failed()
        ? CommandEnd<Record>::failed(renamed.error)
        : CommandEnd<Record> { std::make_shared<const UpdateFinished<Record>>(UpdateState<Record>::Data()) };
    bus->fire(end.state);
    if (end.unexpected)
        std::rethrow_exception(end.unexpected);
}

void NetworkSettingsCubit::discardChanges()
{
    emit(NetworkSettingsState::reset(state()));
}

void NetworkSettingsCubit::setWifiEnabled(bool on)
{
    DesiredNetworkSettings desired = state().desiredNetworkSettings();
    desired.wifiEnabled = on;
    if (!on)
        desired.hotspotMode = WifiHotspotMode::hotspot;
    publishEdit(std::move(desired));
}

void NetworkSettingsCubit::setWifiHotspotMode(WifiHotspotMode mode)
{
    if (mode == WifiHotspotMode::hotspot) {
        emit(state().setHotspotClientMode(mode));
        return;
    }
    DesiredNetworkSettings desired = state().desiredNetworkSettings();
    desired.hotspotMode = WifiHotspotMode::client;
    desired.wifiAddressMode = AddressMode::dhcp;
    publishEdit(std::move(desired));
}

void NetworkSettingsCubit::setWifiChannel(int channel)
{
    DesiredNetworkSettings desired = state().desiredNetworkSettings();
    desired.wifiChannel = channel;
    publishEdit(std::move(desired));
}

void NetworkSettingsCubit::setWifiAddressMode(AddressMode mode)
{
    DesiredNetworkSettings desired = state().desiredNetworkSettings();
    desired.wifiAddressMode = mode;
    publishEdit(std::move(desired));
}

void NetworkSettingsCubit::setWifiClientAddress(domain::NetworkAddress address)
{
    DesiredNetworkSettings desired = state().desiredNetworkSettings();
    desired.wifiClientAddress = std::move(address);
    publishEdit(std::move(desired));
}

void NetworkSettingsCubit::setWifiClient(QString ssid, QString password)
{
    DesiredNetworkSettings desired = state().desiredNetworkSettings();
    desired.wifiClientSsid = std::move(ssid);
    desired.wifiClientPassword = std::move(password);
    publishEdit(std::move(desired));
}

void NetworkSettingsCubit::setNetworkInterfaceSettings(domain::NetworkInterfaceSettings settings)
{
    DesiredNetworkSettings desired = state().desiredNetworkSettings();
    if (!desired.interfaces)
        return;
    for (domain::NetworkInterfaceSettings& interface : *desired.interfaces) {
        if (interface.name() == settings.name())
            interface = settings;
    }
    publishEdit(std::move(desired));
}

void NetworkSettingsCubit::publishEdit(DesiredNetworkSettings desired)
{
    NetworkSettingsState edited = state().withDesired(std::move(desired));
    desired = edited.desiredNetworkSettings();
    desired.enableSaveButton = edited.hasEdits();
    emit(edited.withDesired(std::move(desired)));
}

} // namespace app
