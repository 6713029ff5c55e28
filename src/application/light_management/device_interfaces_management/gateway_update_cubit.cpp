/*
 * Brings three sources together in one state: whether the adapter is idle, whether new firmware is
 * available, and the progress of a running update. Each source writes its own members, and
 * publishLoaded() emits them together. startUpdate() orders the update and then subscribes through
 * followProgress(); while m_followingUpdate is set, an answer about availability does not
 * overwrite the running state. Coroutines that use members after an await check a QPointer first,
 * since the cubit may be destroyed in the meantime.
 */
#include "application/light_management/device_interfaces_management/gateway_update_cubit.h"

#include "application/light_management/utils/update_state/update_finished.h"
#include "application/utils/read_failure.h"
#include "domain/light_management/device_interface/device_interface_adapter.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "misc/event_listeners.h"

#include <QPointer>

#include <optional>

namespace app {

using domain::DeviceInterface;
using domain::DeviceInterfaceAdapterState;

// m_canStartUpdate asks m_adapter and not the parameter, which has been moved from by then; this
// relies on m_adapter being declared before it in the class.
GatewayUpdateCubit::GatewayUpdateCubit(std::shared_ptr<domain::DeviceInterfaceAdapter> adapter,
    std::shared_ptr<const domain::Quorvane> quorvane, std::shared_ptr<foundation::EventBus> bus)
    : BlocListenersMixin(GatewayUpdateInit {})
    , m_adapter(std::move(adapter))
    , m_quorvane(std::move(quorvane))
    , m_canStartUpdate(m_adapter->currentState() == DeviceInterfaceAdapterState::idle)
{
    m_adapterStates = m_adapter->stateStream().listen([this](DeviceInterfaceAdapterState state) {
        m_canStartUpdate = state == DeviceInterfaceAdapterState::idle;
        publishLoaded();
    });
    foundation::listenToEvent<UpdateState<DeviceInterface>>(listeners(), *bus,
        [this](const UpdateStatePtr<DeviceInterface>& event) { return handleDeviceInterfaceUpdate(event); });
}

QCoro::Task<> GatewayUpdateCubit::load()
{
    // Without the apex feature the adapter is not asked, and the values kept so far are published
    // unchanged.
    if (!m_quorvane->features().contains(domain::QuorvaneFeature::apex)) {
        publishLoaded();
        co_return;
    }
    auto publishing = publishAvailability();
    co_await std::move(publishing);
}

QCoro::Task<> GatewayUpdateCubit::startUpdate()
{
    QPointer self(this);
    // Must be saved before the next line overwrites it; both a failed start and a progress stream
    // ending in an error go back to it.
    m_stateBeforeUpdate = m_updateState;
    m_updateState = GatewayFirmwareUpdateState::runningUpdate;
    publishLoaded();
    std::optional<domain::DomainError> failed;
    try {
        auto starting = m_adapter->updateFirmwares();
        // Only a DomainErrorException becomes a failure state; other exceptions pass on to the
        // caller.
        co_await std::move(starting);
    } catch (const domain::DomainErrorException& error) {
        failed = error.error();
    }
    if (!self)
        co_return;
    if (failed) {
        // The adapter is idle again, so the update can be tried again.
        m_updateState = m_stateBeforeUpdate;
        emit(GatewayUpdateFailure { *failed });
        co_return;
    }
    followProgress();
}

QCoro::Task<> GatewayUpdateCubit::stopUpdate()
{
    m_adapter->stopUpdateProgress();
    // The subscription and the flag go before the question is asked: with the flag still set,
    // publishAvailability() would keep showing a running update.
    m_progress.cancel();
    m_followingUpdate = false;
    auto publishing = publishAvailability();
    co_await std::move(publishing);
}

QCoro::Task<> GatewayUpdateCubit::handleDeviceInterfaceUpdate(UpdateStatePtr<DeviceInterface> event)
{
    // Only a finished change leads to a new load; progress and failures of lines are ignored.
    if (!asUpdateFinished(event))
        co_return;
    auto loading = load();
    co_await std::move(loading);
}

void GatewayUpdateCubit::publishLoaded()
{
    emit(GatewayUpdateLoaded { m_canStartUpdate, m_updateState, m_updateProgress });
}

void GatewayUpdateCubit::followProgress()
{
    const auto progress = m_adapter->updateProgress();
    if (!progress)
        return;
    m_followingUpdate = true;
    m_progress = progress->listen(
        [this](const domain::DeviceInterfaceFirmwareUpdateProgress& value) {
            takeProgress(value.gatewaysToUpdate, value.updatedGateways, value.isFinished);
        },
        [this](const std::exception_ptr& error) { endWithFailure(error); },
        [this] { m_followingUpdate = false; });
}

// The adapter ends its stream with an error when it gave up following the update (its deadline passed):
// the update no longer runs as far as anyone can tell, and it can be started again.
void GatewayUpdateCubit::endWithFailure(const std::exception_ptr& error)
{
    m_followingUpdate = false;
    m_progress.cancel();
    // An update started from updateAvailable returns to updateAvailable. The failure state is
    // built from the error alone, so the restored value shows with the next publishLoaded().
    m_updateState = m_stateBeforeUpdate;
    emit(GatewayUpdateFailure { readFailureOf(error) });
}

void GatewayUpdateCubit::takeProgress(int gatewaysToUpdate, int updatedGateways, bool isFinished)
{
    // One of four gateways gives 0.25; the casts prevent an integer division, which would give 0.
    // With no gateway to update the progress counts as complete, 1.0, and nothing is divided by
    // zero.
    m_updateProgress = gatewaysToUpdate < 1 ? 1.0 : double(updatedGateways) / double(gatewaysToUpdate);
    // Handled before publishing, so the last progress and noUpdateAvailable arrive in the same
    // state.
    if (isFinished) {
        m_updateState = GatewayFirmwareUpdateState::noUpdateAvailable;
        m_followingUpdate = false;
        m_progress.cancel();
    }
    publishLoaded();
}

QCoro::Task<> GatewayUpdateCubit::publishAvailability()
{
    QPointer self(this);
    std::optional<bool> available;
    std::optional<domain::DomainError> failed;
    try {
        auto asking = m_adapter->isFirmwareUpdateAvailable();
        available = co_await std::move(asking);
    } catch (const domain::DomainErrorException& error) {
        failed = error.error();
    }
    if (!self)
        co_return;
    if (failed) {
        emit(GatewayUpdateFailure { *failed });
        co_return;
    }
    // A failed question has returned above, so the optional holds a value here. During a followed
    // update the answer is dropped and the state is published as it stands.
    if (!m_followingUpdate)
        m_updateState = *available ? GatewayFirmwareUpdateState::updateAvailable
                                   : GatewayFirmwareUpdateState::noUpdateAvailable;
    publishLoaded();
}

} // namespace app
