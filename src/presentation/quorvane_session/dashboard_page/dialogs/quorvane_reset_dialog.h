#pragma once

#include "application/quorvane_system/configuration_reset/quorvane_configuration_reset_state.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <memory>

namespace app {
class QuorvaneConfigurationResetCubit;
class QuorvaneConnectionCubit;
} // namespace app

namespace ui {

class OmLabel;
class OmPasswordInputField;
class OmTonalButton;

// Resets the controller's whole configuration once the administrator password was typed again; the
// session then ends. A refused password is shown at the field, a failed request with its error text.
class QuorvaneResetDialog : public OmBaseDialog
{
    Q_OBJECT

public:
    QuorvaneResetDialog(std::shared_ptr<app::QuorvaneConfigurationResetCubit> cubit,
        std::shared_ptr<app::QuorvaneConnectionCubit> connection, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static QWidget* body();
    static QWidget* bulletRow(const QString& text);
    void confirm();
    void render(const app::QuorvaneConfigurationResetState& state);

    std::shared_ptr<app::QuorvaneConfigurationResetCubit> m_cubit;
    std::shared_ptr<app::QuorvaneConnectionCubit> m_connection;
    OmPasswordInputField* m_field;
    OmLabel* m_failure;
    OmTonalButton* m_confirm;
    foundation::StreamSubscription m_states;
};

} // namespace ui
