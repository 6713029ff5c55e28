/*
 * Turns repository reads, bus events and scan streams into one state that lists the DALI lines. A
 * full load reads the lines, sorts them, splits them into used and available ones and then follows
 * the used lines that are scanning. Bus events about lines wait for their turn on a mutex, while
 * scans are followed outside it and replace single rows of the current state. Coroutines here hold
 * a QPointer to the cubit and test it after waiting, because the cubit may be destroyed meanwhile.
 * Failed reads become a failure state instead of an exception.
 */
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/utils/read_failure.h"
#include "domain/light_management/device_interface/device_interface_adapter.h"
#include "domain/light_management/device_interface/device_interface_repository.h"
#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/waiters.h"
#include "misc/event_listeners.h"

#include <QPointer>

#include <algorithm>
#include <functional>
#include <variant>
#include <vector>

namespace app {
namespace {

using domain::DeviceInterface;
using Interfaces = GetDeviceInterfaceCubit::Interfaces;
using Ids = foundation::OrderedSet<QString>;

// Gives null for a line that is not a gateway lane, which is how displayedBefore tells the two
// kinds apart. The pointer is borrowed from the line's details.
const domain::EthernetDeviceInterfaceDetails* ethernetDetailsOf(const DeviceInterface& line)
{
    return dynamic_cast<const domain::EthernetDeviceInterfaceDetails*>(line.details().get());
}

QString macAndPortOf(const domain::EthernetDeviceInterfaceDetails& details)
{
    return details.mac().text() + QString::number(domain::port(details.daliLane()));
}

// A strict total order: gateway lanes by MAC and port text, before the other lines by name; the id last.
bool displayedBefore(const DeviceInterfaceState& a, const DeviceInterfaceState& b)
{
    const auto* first = ethernetDetailsOf(a.deviceInterface);
    const auto* second = ethernetDetailsOf(b.deviceInterface);
    // With one gateway lane and one other line, the lane goes first whatever their names are.
    if (bool(first) != bool(second))
        return first != nullptr;
    // MAC and port are compared as one text, so on the same MAC a port 10 would come before a port
    // 2.
    const int order = first ? macAndPortOf(*first).compare(macAndPortOf(*second))
                            : a.deviceInterface.name().compareTo(b.deviceInterface.name());
    if (order != 0)
        return order < 0;
    // std::sort is not stable, so without the id two lines of the same name could swap places
    // between loads.
    return a.deviceInterface.id() < b.deviceInterface.id();
}

DeviceInterfaceStates sorted(const DeviceInterfaceStates& states)
{
    std::vector<DeviceInterfaceState> rows(states.begin(), states.end());
    std::sort(rows.begin(), rows.end(), displayedBefore);
    return DeviceInterfaceStates(rows);
}

// Each row starts as not updating, so a full load also clears the busy marks that markBusy set.
DeviceInterfaceStates rowsOf(const Interfaces& interfaces)
{
    DeviceInterfaceStates rows;
    for (const DeviceInterface& line : interfaces)
        rows.insert(DeviceInterfaceState { line, false });
    return rows;
}

// Rows are taken in the order given, so sorting once before the split leaves both parts in display
// order.
GetDeviceInterfaceLoaded createLoadedState(const DeviceInterfaceStates& states)
{
    GetDeviceInterfaceLoaded loaded;
    for (const DeviceInterfaceState& state : states) {
        if (state.deviceInterface.isInUse())
            loaded.usedInterfaceStates.insert(state);
        else
            loaded.availableInterfaceStates.insert(state);
    }
    return loaded;
}

Ids idsOf(const Interfaces& interfaces)
{
    Ids ids;
    for (const DeviceInterface& line : interfaces)
        ids.insert(line.id());
    return ids;
}

// Picks the lines worth following after a read: a scan on a line that is not in use is left out.
Interfaces scanningInUse(const Interfaces& interfaces)
{
    Interfaces scanning;
    for (const DeviceInterface& line : interfaces) {
        if (line.isInUse() && line.scanInformation().active)
            scanning.insert(line);
    }
    return scanning;
}

std::optional<DeviceInterface> withId(const Interfaces& interfaces, const QString& id)
{
    for (const DeviceInterface& line : interfaces) {
        if (line.id() == id)
            return line;
    }
    return std::nullopt;
}

// How one followed scan stream ended.
struct ScanFollowing
{
    // The line searched when it was followed or has since.
    bool sawScan = false;
    bool ended = false;
    std::exception_ptr error;
    foundation::Waiters waiters;

    bool settled() const { return ended; }
    // Only the first end counts. When a value reports the scan as over and the stream then closes
    // too, the second call changes nothing and keeps the first outcome. `ended` is set before the
    // waiters resume, so they find the following settled.
    void end(std::exception_ptr failure = nullptr)
    {
        if (ended)
            return;
        ended = true;
        error = std::move(failure);
        waiters.resumeAll();
    }
};

// What the task gives, or the error of whatever failure ended it.
template <typename T> QCoro::Task<std::variant<T, domain::DomainError>> orDomainError(QCoro::Task<T> task)
{
    // Anything thrown while the task runs comes back as a value, so callers choose between data
    // and error with std::get_if and need no try block of their own.
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return readFailureOf(std::current_exception());
    }
}

} // namespace

GetDeviceInterfaceCubit::GetDeviceInterfaceCubit(
    std::shared_ptr<domain::DeviceInterfaceRepository> repository,
    std::shared_ptr<domain::DeviceInterfaceAdapter> adapter, std::shared_ptr<foundation::EventBus> bus)
    : BlocListenersMixin(GetDeviceInterfaceInitialLoading {})
    , m_repository(std::move(repository))
    , m_adapter(std::move(adapter))
    , m_bus(std::move(bus))
{
    using Line = DeviceInterface;
    foundation::listenToEvent<UpdateInProgress<Line>>(
        listeners(), *m_bus, [this](const std::shared_ptr<const UpdateInProgress<Line>>& event) {
            return handleDeviceInterfaceUpdateInProgress(event);
        });
    foundation::listenToEvent<UpdateFinished<Line>>(
        listeners(), *m_bus, [this](const std::shared_ptr<const UpdateFinished<Line>>& event) {
            return handleDeviceInterfaceUpdateFinished(event);
        });
    // A failed change leaves no line marked busy.
    foundation::listenToEvent<UpdateFailure<Line>>(
        listeners(), *m_bus, [this](const std::shared_ptr<const UpdateFailure<Line>>&) {
            return handleDeviceInterfaceUpdateFailure();
        });
}

// The list is emitted before the scans are followed, because showScanValue shows nothing until the
// state is loaded.
QCoro::Task<> GetDeviceInterfaceCubit::loadDeviceInterfaces()
{
    QPointer self(this);
    auto reading = orDomainError(m_repository->findAll());
    const std::variant<Interfaces, domain::DomainError> read = co_await std::move(reading);
    if (!self)
        co_return;
    if (const auto* error = std::get_if<domain::DomainError>(&read)) {
        emit(GetDeviceInterfaceFailure { *error });
        co_return;
    }
    const Interfaces& all = std::get<Interfaces>(read);
    emit(createLoadedState(sorted(rowsOf(all))));
    followScansLater(scanningInUse(all));
}

QCoro::Task<> GetDeviceInterfaceCubit::reloadAllDeviceInterfaces()
{
    // The repository is invalidated before the load starts, so that the load reads the controller
    // again.
    m_repository->invalidate();
    emit(GetDeviceInterfaceReloading {});
    foundation::fireAndForget(loadDeviceInterfaces(), QStringLiteral("Loading the DALI lines"));
    co_return;
}

// A line is joined only after the following of the one before it has ended: with two scanning
// lines, the second shows no progress from here until the first is done. A scan that fails does
// not stop the loop.
QCoro::Task<> GetDeviceInterfaceCubit::checkScanProgresses(Interfaces interfaces)
{
    QPointer self(this);
    const auto adapter = m_adapter;
    for (const DeviceInterface& line : interfaces) {
        // Asked to follow a search that runs or was just started: its end changes what others show.
        auto following = followScan(adapter->startDeviceScan(line), true);
        co_await std::move(following);
        if (!self)
            co_return;
    }
}

QCoro::Task<> GetDeviceInterfaceCubit::checkDetailedScanProgress(
    std::optional<DeviceInterface> deviceInterface)
{
    if (!deviceInterface)
        co_return;
    // If the line was idle in this snapshot and no later value shows it searching, followScan ends
    // without asking others to reload.
    const bool scanning = deviceInterface->scanInformation().active;
    auto following = followScan(m_adapter->startDetailedDeviceScan(*deviceInterface), scanning);
    co_await std::move(following);
}

QCoro::Task<> GetDeviceInterfaceCubit::stopDetailedScanProgresses()
{
    return m_adapter->stopDetailedDeviceScan();
}

// Without a loaded list there are no rows to patch, so everything is loaded instead. Otherwise the
// lines are read by id and merged. With A in use, B available and B updated, B is missing from the
// used rows, so it is inserted there and removed from the available ones.
QCoro::Task<> GetDeviceInterfaceCubit::reloadDeviceInterfacesById(Interfaces updated)
{
    if (updated.isEmpty())
        co_return;
    QPointer self(this);
    const auto* loaded = std::get_if<GetDeviceInterfaceLoaded>(&state());
    if (!loaded) {
        auto loading = loadDeviceInterfaces();
        co_await std::move(loading);
        co_return;
    }
    // Copied before the wait, since a state emitted during the read would leave `loaded` pointing
    // at a replaced value.
    DeviceInterfaceStates available = loaded->availableInterfaceStates;
    auto reading = orDomainError(m_repository->findByIds(idsOf(updated)));
    const std::variant<Interfaces, domain::DomainError> read = co_await std::move(reading);
    if (!self)
        co_return;
    if (const auto* error = std::get_if<domain::DomainError>(&read)) {
        emit(GetDeviceInterfaceFailure { *error });
        co_return;
    }
    const Interfaces& fresh = std::get<Interfaces>(read);
    // Replaces the rows already in use; the loop below adds the lines that were not among them.
    // This call may also fire a device reload on the bus.
    DeviceInterfaceStates used = updateInUseDeviceInterfaceStates(fresh);
    for (const DeviceInterface& line : fresh) {
        const auto sameId
            = [&line](const DeviceInterfaceState& row) { return row.deviceInterface.id() == line.id(); };
        if (std::none_of(used.begin(), used.end(), sameId))
            used.insert(DeviceInterfaceState { line, false });
        available.removeIf(sameId);
    }
    followScansLater(scanningInUse(fresh));
    emit(GetDeviceInterfaceLoaded { available, sorted(used) });
}

void GetDeviceInterfaceCubit::close()
{
    // Only a loaded state names used lines, so it is read before the base class closes. A
    // following that wakes up afterwards sees isClosed() and leaves without emitting or firing.
    if (const auto* loaded = std::get_if<GetDeviceInterfaceLoaded>(&state())) {
        for (const DeviceInterfaceState& row : loaded->usedInterfaceStates)
            m_adapter->stopScan(row.deviceInterface);
    }
    BlocListenersMixin::close();
}

QCoro::Task<> GetDeviceInterfaceCubit::handleDeviceInterfaceUpdateInProgress(
    std::shared_ptr<const UpdateInProgress<DeviceInterface>> event)
{
    // The lambda holds the event by shared pointer, so it stays alive while this work waits for
    // its turn.
    return inTurn([this, event] { return markBusy(event); });
}

QCoro::Task<> GetDeviceInterfaceCubit::handleDeviceInterfaceUpdateFinished(
    std::shared_ptr<const UpdateFinished<DeviceInterface>> event)
{
    return inTurn([this, event] { return takeInFinished(event); });
}

QCoro::Task<> GetDeviceInterfaceCubit::handleDeviceInterfaceUpdateFailure()
{
    // A full load replaces the rows, which drops every busy mark, whichever lines the failed
    // change was about.
    return inTurn([this] { return loadDeviceInterfaces(); });
}

QCoro::Task<> GetDeviceInterfaceCubit::inTurn(std::function<QCoro::Task<>()> work)
{
    QPointer self(this);
    // The local copy keeps the mutex alive until the guard, declared after it and so destroyed
    // before it, has released the lock, even when the cubit is gone by then.
    const auto mutex = m_mutex;
    auto locking = mutex->lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    // The lock is held until the work has ended, so a finished event is taken in only after an
    // earlier one has completed its read.
    auto working = work();
    co_await std::move(working);
}

// Ignored unless a list is loaded, as there are no rows to mark. All rows are rebuilt, sorted and
// split again before the new state is emitted.
QCoro::Task<> GetDeviceInterfaceCubit::markBusy(
    std::shared_ptr<const UpdateInProgress<DeviceInterface>> event)
{
    const auto* loaded = std::get_if<GetDeviceInterfaceLoaded>(&state());
    if (!loaded)
        co_return;
    const Ids busy = idsOf(event->updatingData());
    DeviceInterfaceStates rows;
    for (const DeviceInterfaceStates* part :
        { &loaded->availableInterfaceStates, &loaded->usedInterfaceStates }) {
        for (const DeviceInterfaceState& row : *part)
            rows.insert(DeviceInterfaceState {
                row.deviceInterface, row.isUpdating || busy.contains(row.deviceInterface.id()) });
    }
    emit(createLoadedState(sorted(rows)));
}

QCoro::Task<> GetDeviceInterfaceCubit::takeInFinished(
    std::shared_ptr<const UpdateFinished<DeviceInterface>> event)
{
    QPointer self(this);
    // An event that names its lines reloads just those. One that affects everything loads the full
    // list and then, whether that gave a list or a failure, asks for groups and devices to be
    // reloaded.
    if (!event->areAllDataAffected()) {
        auto reloading = reloadDeviceInterfacesById(event->updatedData());
        co_await std::move(reloading);
        co_return;
    }
    auto loading = loadDeviceInterfaces();
    co_await std::move(loading);
    if (self)
        triggerReloadOfData();
}

QCoro::Task<> GetDeviceInterfaceCubit::followScan(
    QCoro::Task<foundation::Stream<DeviceInterface>> joining, bool scanning)
{
    // The coroutine first joins the stream, then sleeps until a callback ends `following`, and
    // only then decides what to emit and fire. If joining fails, the failure is shown and the
    // others are still asked to reload.
    QPointer self(this);
    auto starting = orDomainError(std::move(joining));
    const std::variant<foundation::Stream<DeviceInterface>, domain::DomainError> joined
        = co_await std::move(starting);
    if (!self)
        co_return;
    if (const auto* error = std::get_if<domain::DomainError>(&joined)) {
        emit(GetDeviceInterfaceFailure { *error });
        triggerReloadOfData();
        co_return;
    }
    const auto scan = std::get<foundation::Stream<DeviceInterface>>(joined);
    const auto following = std::make_shared<ScanFollowing>();
    following->sawScan = scanning;
    // The callbacks hold only a weak pointer, so one that arrives after this coroutine has
    // finished finds nothing to change.
    const std::weak_ptr<ScanFollowing> weak = following;
    foundation::StreamSubscription subscription = scan.listen(
        [self, weak](const DeviceInterface& value) {
            const auto alive = weak.lock();
            if (!alive || alive->ended)
                return;
            // Recorded before the value is shown, and never reset. Followed as idle, a line
            // reporting active and then inactive leaves `sawScan` true and leads to a reload; a
            // single inactive value leaves it false.
            alive->sawScan = alive->sawScan || value.scanInformation().active;
            if (!self || self->isClosed() || !self->showScanValue(value))
                alive->end();
        },
        [weak](std::exception_ptr error) {
            if (const auto alive = weak.lock())
                alive->end(std::move(error));
        },
        [weak] {
            if (const auto alive = weak.lock())
                alive->end();
        });
    // Named: g++ 12 frees a temporary of a co_await expression twice.
    const foundation::Waiters::Until<ScanFollowing> ended { following };
    co_await ended;
    // Cancelled first, so that no further value is shown while the outcome is handled.
    subscription.cancel();
    if (!self || self->isClosed())
        co_return;
    if (following->error) {
        emit(GetDeviceInterfaceFailure { readFailureOf(following->error) });
        triggerReloadOfData();
        co_return;
    }
    // A line that searched neither when followed nor since found nothing new.
    if (following->sawScan && std::holds_alternative<GetDeviceInterfaceLoaded>(state()))
        triggerReloadOfData();
}

// An inactive value is still shown before false ends the following. With no list loaded the value
// is skipped, but the following goes on.
bool GetDeviceInterfaceCubit::showScanValue(const DeviceInterface& value)
{
    const DeviceInterfaceStates used = updateInUseDeviceInterfaceStates(Interfaces { value });
    const auto* loaded = std::get_if<GetDeviceInterfaceLoaded>(&state());
    if (!loaded)
        return true;
    emit(GetDeviceInterfaceLoaded { loaded->availableInterfaceStates, used });
    return value.scanInformation().active;
}

void GetDeviceInterfaceCubit::followScansLater(const Interfaces& interfaces)
{
    // Runs detached. Waiting here would keep the mutex of inTurn locked until the scans end and
    // hold up later bus events.
    if (!interfaces.isEmpty())
        foundation::fireAndForget(
            checkScanProgresses(interfaces), QStringLiteral("Following DALI bus scans"));
}

// Walks the used rows, so their order is kept and updated lines that are not in use are ignored. A
// replaced row loses its busy mark.
DeviceInterfaceStates GetDeviceInterfaceCubit::updateInUseDeviceInterfaceStates(const Interfaces& updated)
{
    const auto* loaded = std::get_if<GetDeviceInterfaceLoaded>(&state());
    if (!loaded)
        return {};
    DeviceInterfaceStates used;
    for (const DeviceInterfaceState& row : loaded->usedInterfaceStates) {
        const std::optional<DeviceInterface> fresh = withId(updated, row.deviceInterface.id());
        if (!fresh) {
            used.insert(row);
            continue;
        }
        // A scan that raises the count from 12 to 13 has the devices read again while it still
        // runs. An unchanged count fires nothing, so a progress value alone causes no reload.
        if (fresh->scanInformation().deviceCount != row.deviceInterface.scanInformation().deviceCount)
            m_bus->fire(UpdateFinished<domain::PhysicalDeviceValue>::allDataAffected());
        used.insert(DeviceInterfaceState { *fresh, false });
    }
    return used;
}

void GetDeviceInterfaceCubit::triggerReloadOfData()
{
    // No event about lines is fired here: this cubit listens to those, and takeInFinished, which
    // calls this, would start over. The physical device event also makes GetDeviceCountCubit count
    // again.
    m_bus->fire(UpdateFinished<domain::Group>::allDataAffected());
    m_bus->fire(UpdateFinished<domain::PhysicalDeviceValue>::allDataAffected());
    m_bus->fire(UpdateFinished<domain::LogicalDeviceValue>::allDataAffected());
}

} // namespace app
