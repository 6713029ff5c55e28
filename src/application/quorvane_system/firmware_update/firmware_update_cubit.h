#pragma once

#include "application/quorvane_system/firmware_update/firmware_update_state.h"
#include "domain/quorvane_system/firmware_update/firmware_update_information.h"
#include "foundation/async/async_mutex.h"
#include "foundation/state/cubit.h"
#include "foundation/streams/stream_subscription.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class QuorvaneFirmwareUpdateService;
}

namespace app {

// Decides whether the connected controller must or can take the firmware stored on this computer, and
// follows its installation sample by sample until the controller flashes it.
class FirmwareUpdateCubit : public foundation::Cubit<FirmwareUpdateState>
{
public:
    explicit FirmwareUpdateCubit(std::shared_ptr<domain::QuorvaneFirmwareUpdateService> service);

    // Ends in `available`, `mandatoryVersionNotAvailable`, `notAvailable` or `failure`.
    QCoro::Task<> checkForUpdate();
    void declineUpdate();
    // Returns at once; the installation reports through its samples.
    void startUpdate();
    // Ends the installation on this side; with `reboot` the controller restarts and the session ends.
    QCoro::Task<> finishUpdate(bool reboot);
    void close() override;

private:
    QCoro::Task<> handleSample(domain::FirmwareUpdateInformation sample);
    QCoro::Task<> publishSample(domain::FirmwareUpdateInformation sample);
    QCoro::Task<> handleFileServerError();

    std::shared_ptr<domain::QuorvaneFirmwareUpdateService> m_service;
    foundation::StreamSubscription m_firmwareUpdateInformationSubscription;
    // Samples are handled one at a time, in the order they came.
    foundation::AsyncMutex m_samples;
    // Set once the controller flashes: nothing the installation reports afterwards counts.
    bool m_completed = false;
};

} // namespace app
