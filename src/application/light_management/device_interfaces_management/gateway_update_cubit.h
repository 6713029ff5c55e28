#pragma once

#include "application/light_management/device_interfaces_management/gateway_update_state.h"
#include "application/light_management/utils/update_state/update_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/light_management/device_interface/device_interface.h"
#include "foundation/state/cubit.h"
#include "foundation/streams/stream_subscription.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>

namespace domain {
class DeviceInterfaceAdapter;
class Quorvane;
} // namespace domain

namespace foundation {
class EventBus;
}

namespace app {

// The firmware update of the controller's DALI gateways: whether one can start, is available or runs, and
// how far a running one has come. Every loaded state shows the values kept at that moment.
class GatewayUpdateCubit : public BlocListenersMixin<foundation::Cubit<GatewayUpdateState>>
{
public:
    GatewayUpdateCubit(std::shared_ptr<domain::DeviceInterfaceAdapter> adapter,
        std::shared_ptr<const domain::Quorvane> quorvane, std::shared_ptr<foundation::EventBus> bus);

    // Asks whether an update is available only on an apex controller; a followed update stays running.
    QCoro::Task<> load();
    // Ends once the update was ordered; its progress is followed afterwards. A failed start restores the
    // availability shown before.
    QCoro::Task<> startUpdate();
    // Stops following the update (the gateways go on) and asks for the availability again.
    QCoro::Task<> stopUpdate();

private:
    QCoro::Task<> handleDeviceInterfaceUpdate(UpdateStatePtr<domain::DeviceInterface> event);
    void publishLoaded();
    void followProgress();
    void takeProgress(int gatewaysToUpdate, int updatedGateways, bool isFinished);
    void endWithFailure(const std::exception_ptr& error);
    // Reads whether an update is available and publishes it; a followed update stays running.
    QCoro::Task<> publishAvailability();

    std::shared_ptr<domain::DeviceInterfaceAdapter> m_adapter;
    std::shared_ptr<const domain::Quorvane> m_quorvane;
    bool m_canStartUpdate = false;
    GatewayFirmwareUpdateState m_updateState = GatewayFirmwareUpdateState::noUpdateAvailable;
    // Shown again when a started update ends without finishing.
    GatewayFirmwareUpdateState m_stateBeforeUpdate = GatewayFirmwareUpdateState::noUpdateAvailable;
    double m_updateProgress = 0;
    bool m_followingUpdate = false;
    foundation::StreamSubscription m_adapterStates;
    foundation::StreamSubscription m_progress;
};

} // namespace app
