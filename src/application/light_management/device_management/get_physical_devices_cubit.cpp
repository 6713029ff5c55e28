#include "application/light_management/device_management/get_physical_devices_cubit.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "application/utils/read_failure.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/physical_device/virtual_light_repository.h"
#include "misc/event_listeners.h"

#include <QPointer>

namespace app {
namespace {

using domain::PhysicalDeviceSet;
using domain::PhysicalDeviceValue;
using Ids = foundation::OrderedSet<QString>;

GetPhysicalDevicesLoaded splitByType(
    const PhysicalDeviceSet& devices, const foundation::OrderedSet<domain::VirtualLight>& virtualLights)
{
    GetPhysicalDevicesLoaded loaded;
    for (const PhysicalDeviceValue& device : devices) {
        switch (device->deviceType()) {
        case domain::DeviceType::light:
            loaded.lights.insert(device);
            break;
        case domain::DeviceType::basicSensor:
            loaded.sensors.insert(device);
            break;
        case domain::DeviceType::basicSwitch:
            loaded.switches.insert(device);
            break;
        }
    }
    for (const domain::VirtualLight& light : virtualLights)
        loaded.lights.insert(light);
    return loaded;
}

QCoro::Task<GetPhysicalDevicesCubit::Read> readDevices(
    std::shared_ptr<domain::PhysicalDeviceRepository> devices,
    std::shared_ptr<domain::VirtualLightRepository> virtualLights)
{
    GetPhysicalDevicesCubit::Read read;
    auto readingVirtual = virtualLights->findAll();
    read.virtualLights = co_await std::move(readingVirtual);
    auto reading = devices->findAll();
    read.devices = co_await std::move(reading);
    co_return read;
}

QCoro::Task<std::optional<PhysicalDeviceValue>> carrierOf(
    std::shared_ptr<domain::PhysicalDeviceRepository> devices, QString logicalDeviceId)
{
    auto finding = devices->findByLogicalDeviceIds(Ids { logicalDeviceId });
    const PhysicalDeviceSet found = co_await std::move(finding);
    if (found.isEmpty())
        co_return std::nullopt;
    co_return *found.begin();
}

} // namespace

GetPhysicalDevicesCubit::GetPhysicalDevicesCubit(std::shared_ptr<domain::PhysicalDeviceRepository> devices,
    std::shared_ptr<domain::VirtualLightRepository> virtualLights, std::shared_ptr<foundation::EventBus> bus)
    : BlocListenersMixin(GetPhysicalDevicesInitial {})
    , m_devices(std::move(devices))
    , m_virtualLights(std::move(virtualLights))
{
    using Device = PhysicalDeviceValue;
    foundation::listenToEvent<UpdateInProgress<Device>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateInProgress<Device>>&) {
            emit(GetPhysicalDevicesLoading {});
        });
    foundation::listenToEvent<UpdateFinished<Device>>(listeners(), *bus,
        [this](const std::shared_ptr<const UpdateFinished<Device>>&) { return getDevices(); });
    foundation::listenToEvent<UpdateFailure<Device>>(listeners(), *bus,
        [this](const std::shared_ptr<const UpdateFailure<Device>>&) { return getDevices(); });
}

QCoro::Task<> GetPhysicalDevicesCubit::getDevices()
{
    QPointer self(this);
    if (std::holds_alternative<GetPhysicalDevicesInitial>(state()))
        emit(GetPhysicalDevicesLoading {});
    std::optional<Read> read;
    GetPhysicalDevicesState outcome;
    try {
        auto reading = readDevices(m_devices, m_virtualLights);
        read = co_await std::move(reading);
    } catch (...) {
        outcome = GetPhysicalDevicesFailure { readFailureOf(std::current_exception()) };
    }
    if (!self)
        co_return;
    if (read) {
        // The repositories hand back the very devices they built before while nothing changed: comparing
        // them costs next to nothing, splitting thousands of them again did not.
        if (std::holds_alternative<GetPhysicalDevicesLoaded>(state()) && m_split == read)
            co_return;
        m_split = read;
        outcome = splitByType(read->devices, read->virtualLights);
    }
    emit(std::move(outcome));
}

QCoro::Task<> GetPhysicalDevicesCubit::reloadDevices()
{
    QPointer self(this);
    const auto devices = m_devices;
    const auto virtualLights = m_virtualLights;
    std::optional<domain::DomainError> failed;
    try {
        auto discarding = virtualLights->reload();
        co_await std::move(discarding);
        auto reloading = devices->reload();
        co_await std::move(reloading);
    } catch (...) {
        failed = readFailureOf(std::current_exception());
    }
    if (!self)
        co_return;
    if (failed) {
        emit(GetPhysicalDevicesFailure { *failed });
        co_return;
    }
    auto loading = getDevices();
    co_await std::move(loading);
}

QCoro::Task<> GetPhysicalDevicesCubit::getPhysicalDeviceFromLogicalDevice(domain::BasicSwitch logicalDevice)
{
    QPointer self(this);
    emit(GetPhysicalDevicesLoading {});
    GetPhysicalDevicesState outcome;
    try {
        auto finding = carrierOf(m_devices, logicalDevice.id());
        const std::optional<PhysicalDeviceValue> carrier = co_await std::move(finding);
        if (carrier)
            outcome = GetPhysicalDevicesLoadedPhysicalDeviceWithLogicalDevice { *carrier, logicalDevice };
        else
            outcome = GetPhysicalDevicesFailure { domain::DomainError::wrongConfiguration };
    } catch (...) {
        outcome = GetPhysicalDevicesFailure { readFailureOf(std::current_exception()) };
    }
    if (self)
        emit(std::move(outcome));
}

QCoro::Task<std::optional<PhysicalDeviceValue>> GetPhysicalDevicesCubit::getPhysicalDeviceByLogicalDeviceId(
    QString logicalDeviceId)
{
    return carrierOf(m_devices, std::move(logicalDeviceId));
}

} // namespace app
