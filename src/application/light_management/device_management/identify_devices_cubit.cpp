#include "application/light_management/device_management/identify_devices_cubit.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/logical_device/logical_device_adapter.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "foundation/async/fire_and_forget.h"

#include <QPointer>

#include <optional>

namespace app {
namespace {

using Devices = IdentifyDevicesCubit::Devices;
using Books = IdentifyDevicesCubit::Books;
using Ids = foundation::OrderedSet<QString>;

Devices without(const Devices& devices, const Devices& left)
{
    Devices kept;
    for (const domain::LogicalDeviceValue& device : devices) {
        if (!left.contains(device))
            kept.insert(device);
    }
    return kept;
}

void moveInto(const Devices& devices, Devices& from, Devices& into)
{
    for (const domain::LogicalDeviceValue& device : devices) {
        from.remove(device);
        into.insert(device);
    }
}

// The caller holds the lock: each request entered into the books only once it was carried out.
QCoro::Task<> identifyHoldingTheLock(std::shared_ptr<domain::LogicalDeviceAdapter> adapter,
    std::shared_ptr<Books> books, Devices devicesToStart, Devices devicesToStop)
{
    if (!devicesToStart.isEmpty()) {
        const Devices toStart = without(devicesToStart, books->identifying);
        auto starting = adapter->identify(toStart, true);
        co_await std::move(starting);
        moveInto(toStart, books->stopped, books->identifying);
    }
    if (!devicesToStop.isEmpty()) {
        const Devices toStop = without(without(devicesToStop, books->stopped), devicesToStart);
        auto stopping = adapter->identify(toStop, false);
        co_await std::move(stopping);
        moveInto(toStop, books->identifying, books->stopped);
    }
}

QCoro::Task<> identifyInTurn(std::shared_ptr<domain::LogicalDeviceAdapter> adapter,
    std::shared_ptr<Books> books, Devices devicesToStart, Devices devicesToStop)
{
    auto locking = books->mutex.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    auto identifying = identifyHoldingTheLock(
        std::move(adapter), std::move(books), std::move(devicesToStart), std::move(devicesToStop));
    co_await std::move(identifying);
}

Ids firstLogicalIdsOf(const QList<domain::PhysicalDeviceValue>& devices)
{
    Ids ids;
    for (const domain::PhysicalDeviceValue& device : devices) {
        if (!device->logicalDeviceIds().isEmpty())
            ids.insert(*device->logicalDeviceIds().begin());
    }
    return ids;
}

QCoro::Task<Devices> logicalDevicesOf(
    std::shared_ptr<domain::LogicalDeviceRepository> repository, QList<domain::PhysicalDeviceValue> devices)
{
    const Ids ids = firstLogicalIdsOf(devices);
    if (ids.isEmpty())
        co_return Devices();
    auto finding = repository->findByIds(ids);
    co_return co_await std::move(finding);
}

// The turn is taken at the call, before the devices are read: a later selection is applied after an
// earlier one even when the earlier one's devices take longer to read, so the last selection blinks.
QCoro::Task<> identifyPhysicalInTurn(std::shared_ptr<domain::LogicalDeviceAdapter> adapter,
    std::shared_ptr<domain::LogicalDeviceRepository> repository, std::shared_ptr<Books> books,
    QList<domain::PhysicalDeviceValue> devicesToStart, QList<domain::PhysicalDeviceValue> devicesToStop)
{
    auto locking = books->mutex.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    auto readingStart = logicalDevicesOf(repository, std::move(devicesToStart));
    Devices starting = co_await std::move(readingStart);
    auto readingStop = logicalDevicesOf(repository, std::move(devicesToStop));
    Devices stopping = co_await std::move(readingStop);
    auto identifying = identifyHoldingTheLock(
        std::move(adapter), std::move(books), std::move(starting), std::move(stopping));
    co_await std::move(identifying);
}

} // namespace

IdentifyDevicesCubit::IdentifyDevicesCubit(std::shared_ptr<domain::LogicalDeviceAdapter> adapter,
    std::shared_ptr<domain::LogicalDeviceRepository> devices)
    : Cubit(IdentifyDevicesInitial {})
    , m_adapter(std::move(adapter))
    , m_devices(std::move(devices))
{
}

QCoro::Task<> IdentifyDevicesCubit::identifyLogicalDevices(Devices devicesToStart, Devices devicesToStop)
{
    auto identifying
        = identifyInTurn(m_adapter, m_books, std::move(devicesToStart), std::move(devicesToStop));
    auto publishing = publishOutcome(std::move(identifying));
    co_await std::move(publishing);
}

QCoro::Task<> IdentifyDevicesCubit::identifyPhysicalDevices(
    domain::PhysicalDeviceSet devicesToStart, QList<domain::PhysicalDeviceValue> devicesToStop)
{
    auto identifying = identifyPhysicalInTurn(m_adapter, m_devices, m_books,
        QList<domain::PhysicalDeviceValue>(devicesToStart.begin(), devicesToStart.end()),
        std::move(devicesToStop));
    auto publishing = publishOutcome(std::move(identifying));
    co_await std::move(publishing);
}

QCoro::Task<> IdentifyDevicesCubit::publishOutcome(QCoro::Task<> identifying)
{
    QPointer self(this);
    std::optional<domain::DomainError> failed;
    try {
        co_await std::move(identifying);
    } catch (const domain::DomainErrorException& error) {
        failed = error.error();
    }
    if (!self)
        co_return;
    if (failed)
        emit(IdentifyDevicesFailure { *failed });
    else
        emit(IdentifyDevicesUpdated {});
}

QCoro::Task<> IdentifyDevicesCubit::stopIdentifyAllActiveDevices()
{
    const auto books = m_books;
    auto stopping = identifyLogicalDevices(Devices(), books->identifying);
    co_await std::move(stopping);
    moveInto(Devices(books->identifying), books->identifying, books->stopped);
}

void IdentifyDevicesCubit::close()
{
    foundation::fireAndForget(stopIdentifyAllActiveDevices(), QStringLiteral("Stopping the identifications"));
    Cubit::close();
}

const IdentifyDevicesCubit::Devices& IdentifyDevicesCubit::identifyingDevices() const
{
    return m_books->identifying;
}

const IdentifyDevicesCubit::Devices& IdentifyDevicesCubit::stoppedDevices() const
{
    return m_books->stopped;
}

} // namespace app
