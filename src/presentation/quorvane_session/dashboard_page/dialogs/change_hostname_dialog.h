#pragma once

#include "application/quorvane_system/session/get_quorvane_state.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <memory>

namespace app {
class GetQuorvaneCubit;
class NetworkSettingsCubit;
class QuorvaneConnectionCubit;
} // namespace app

namespace domain {
class Quorvane;
}

namespace ui {

class OmLabel;
class OmTextInputField;
class OmTonalButton;

// Renames the controller. Over the controller's own hotspot the link goes with the old name, so a rename
// there ends the session; otherwise the dialog closes once the controller reports the new name. A failed
// rename keeps the dialog and its text and tells what failed.
class ChangeHostnameDialog : public OmBaseDialog
{
    Q_OBJECT

public:
    struct Holders
    {
        std::shared_ptr<app::NetworkSettingsCubit> networkSettings;
        std::shared_ptr<app::GetQuorvaneCubit> getQuorvane;
        std::shared_ptr<app::QuorvaneConnectionCubit> connection;
    };

    ChangeHostnameDialog(
        std::shared_ptr<const domain::Quorvane> quorvane, Holders holders, QWidget* parent = nullptr);

    static QString introText(const domain::Quorvane& quorvane);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static QWidget* body(const domain::Quorvane& quorvane);
    void changed(const QString& text);
    void setValidity(domain::InputErrorReason validity);
    void apply();
    void follow(const app::GetQuorvaneState& state);
    void setBusy(bool busy);

    Holders m_holders;
    OmTextInputField* m_field;
    OmLabel* m_failure;
    OmTonalButton* m_apply;
    domain::InputErrorReason m_validity = domain::InputErrorReason::none;
    bool m_busy = false;
    foundation::StreamSubscription m_states;
};

} // namespace ui
