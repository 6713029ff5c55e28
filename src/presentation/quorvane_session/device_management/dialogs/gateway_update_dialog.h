#pragma once

#include "application/light_management/device_interfaces_management/gateway_update_state.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace app {
class GatewayUpdateCubit;
}

namespace ui {

class OmButton;
class OmLinearProgressIndicator;

// The firmware update of all gateways while it runs: the share of gateways done, and Cancel, which stops
// following it; once it has ended, the done form with "OK", or the failure's texts with "OK" when it failed.
// It closes only through its button.
class GatewayUpdateDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    explicit GatewayUpdateDialog(std::shared_ptr<app::GatewayUpdateCubit> update, QWidget* parent = nullptr);

    // Opens the dialog over the context's window and returns once it has closed.
    static QCoro::Task<> open(QWidget* context, std::shared_ptr<app::GatewayUpdateCubit> update);

    static bool isRunning(const app::GatewayUpdateState& state);

private:
    static QWidget* body();
    void render(const app::GatewayUpdateState& state);
    void showFailure(const app::GatewayUpdateFailure& failure);
    void cancel();

    std::shared_ptr<app::GatewayUpdateCubit> m_update;
    OmLabel* m_text;
    OmLinearProgressIndicator* m_progress;
    OmButton* m_button;
    std::optional<bool> m_running;
    bool m_failed = false;
    foundation::StreamSubscription m_states;
};

} // namespace ui
