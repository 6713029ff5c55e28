/*
 * Reads the DALI lines and their light counts once, starting in the constructor, and publishes
 * them as one state when the last count has arrived. The loading is split in two: an inner
 * coroutine reads and publishes, and an outer one turns its failure into a log entry and an error
 * in the state. The search text is kept outside the state, so a search and a load can finish in
 * either order and the published list still matches the text.
 */
#include "application/light_management/device_interfaces_management/device_assignments/device_interface_side_sheet/device_interface_side_sheet_cubit.h"

#include "application/light_management/utils/device_interface_filter.h"
#include "domain/light_management/domain_error/domain_error_of.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/fire_and_forget.h"
#include "misc/logger.h"

#include <QPointer>

namespace app {
namespace {

using Interfaces = foundation::OrderedSet<domain::DeviceInterface>;

// The lights of one line, virtual ones included.
QCoro::Task<int> lightCountOf(std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
    std::shared_ptr<domain::VirtualLightRepository> virtualLights, QString deviceInterfaceId)
{
    // Virtual lights come from their own repository and aren't part of the mapped devices, so the
    // count needs both reads. A line with 5 mapped lights and 2 virtual ones gives 7.
    auto mapping = physicalDevices->getMappedDevicesOfDeviceInterface(deviceInterfaceId);
    const domain::PhysicalDeviceRepository::MappedDevices mapped = co_await std::move(mapping);
    auto findingVirtual = virtualLights->findByDeviceInterfaceId(deviceInterfaceId);
    const auto virtualFound = co_await std::move(findingVirtual);
    // A null result means that the line has no mapped devices of type light; it counts as 0, and
    // the virtual lights are still added.
    const auto* lights = mapped.find(domain::DeviceType::light);
    co_return (lights ? static_cast<int>(lights->size()) : 0) + static_cast<int>(virtualFound.size());
}

} // namespace

DeviceInterfaceSideSheetCubit::DeviceInterfaceSideSheetCubit(
    std::shared_ptr<domain::DeviceInterfaceRepository> deviceInterfaces,
    std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
    std::shared_ptr<domain::VirtualLightRepository> virtualLights)
    : foundation::Cubit<DeviceInterfaceSideSheetState>(DeviceInterfaceSideSheetState {})
    , m_deviceInterfaces(std::move(deviceInterfaces))
    , m_physicalDevices(std::move(physicalDevices))
    , m_virtualLights(std::move(virtualLights))
{
    foundation::fireAndForget(loadDeviceInterfaces(), QStringLiteral("DALI line side sheet"));
}

void DeviceInterfaceSideSheetCubit::applyDeviceInterfaceFilter(const QString& text)
{
    // Kept for readLines, which filters with the latest text once the lines arrive. Filtering
    // starts from the unfiltered lines each time, so shortening the text brings lines back.
    m_searchText = text;
    DeviceInterfaceSideSheetState next = state();
    next.filteredDeviceInterfaces
        = DeviceInterfaceFilter::filterDeviceInterfaceByMac(next.unfilteredDeviceInterfaces, text);
    emit(std::move(next));
}

QCoro::Task<> DeviceInterfaceSideSheetCubit::loadDeviceInterfaces()
{
    // The cubit can be destroyed while the read is suspended. A failure is then still logged, but
    // no state is touched.
    QPointer self(this);
    std::exception_ptr failure;
    try {
        auto reading = readLines();
        co_await std::move(reading);
    } catch (...) {
        failure = std::current_exception();
        foundation::log(
            QStringLiteral("loading the DALI lines failed: ") + foundation::currentExceptionText(),
            foundation::LogLevel::warning);
    }
    if (failure && self) {
        // Starting from the current state keeps what is already there and adds only the error.
        DeviceInterfaceSideSheetState failed = self->state();
        failed.loadError = domain::domainErrorOf(failure);
        self->emit(std::move(failed));
    }
}

QCoro::Task<> DeviceInterfaceSideSheetCubit::readLines()
{
    QPointer self(this);
    // These local copies keep the repositories alive across the awaits. The loop below goes on
    // using them even if the cubit is gone, so it must not reach for the members.
    const auto deviceInterfaces = m_deviceInterfaces;
    const auto physicalDevices = m_physicalDevices;
    const auto virtualLights = m_virtualLights;
    auto readingAll = deviceInterfaces->findAll();
    const Interfaces all = co_await std::move(readingAll);
    Interfaces inUse;
    foundation::OrderedMap<QString, int> counts;
    for (const domain::DeviceInterface& deviceInterface : all) {
        if (deviceInterface.isInUse())
            inUse.insert(deviceInterface);
    }
    // Runs over all lines, not just those in use, one after the other. A single failing count ends
    // the whole load, and no partial counts are published.
    for (const domain::DeviceInterface& deviceInterface : all) {
        auto counting = lightCountOf(physicalDevices, virtualLights, deviceInterface.id());
        const int count = co_await std::move(counting);
        counts.insert(deviceInterface.id(), count);
    }
    if (!self)
        co_return;
    // Replaces the whole state, which also clears an earlier error. The search text is read only
    // now, after the last await, so that text typed during the load takes effect.
    self->emit(DeviceInterfaceSideSheetState {
        .filteredDeviceInterfaces
        = DeviceInterfaceFilter::filterDeviceInterfaceByMac(inUse, self->m_searchText),
        .unfilteredDeviceInterfaces = inUse,
        .lightCountOfInterfaceWithId = std::move(counts),
        .loadError = std::nullopt,
    });
}

} // namespace app
