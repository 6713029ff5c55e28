#pragma once

#include "application/quorvane_system/firmware_update/firmware_update_state.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/quorvane_session/dashboard_page/gates/dashboard_gate.h"

#include <memory>

namespace app {
class FirmwareUpdateCubit;
}

namespace ui {

// Opens when the firmware check offers nothing, the user skipped the offered update, or the check failed;
// an offered update or a mandatory one this computer lacks is shown in its dialog first.
class FirmwareUpdateCheck : public DashboardGate
{
    Q_OBJECT

public:
    FirmwareUpdateCheck(Builder child, QWidget* parent);

private:
    void render(const app::FirmwareUpdateState& state);
    void showUpdateDialog(const app::FirmwareUpdateState::Available& available);
    void showNotAvailableDialog(const app::FirmwareUpdateState::MandatoryVersionNotAvailable& mandatory);

    std::shared_ptr<app::FirmwareUpdateCubit> m_cubit;
    bool m_dialogShown = false;
    foundation::StreamSubscription m_states;
};

} // namespace ui
