#pragma once

#include "domain/light_management/device_interface/dali_lane.h"
#include "domain/light_management/device_interface/device_interface.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace app {
class DeviceInterfaceManagementBloc;
template <typename T> class UpdateState;
} // namespace app

namespace ui {

class OmButton;
class OmTextInputField;

// Takes a gateway lane into use by its MAC address, IP address and DALI line. Both addresses are checked at
// Confirm and each fault shows under its field; nothing is sent then. While the lane is added the dialog is
// busy; it closes with true once that is done. A failed write keeps the dialog and its input and shows the
// failure's text.
class AddDeviceInterfaceManuallyDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    explicit AddDeviceInterfaceManuallyDialog(
        std::shared_ptr<app::DeviceInterfaceManagementBloc> management, QWidget* parent = nullptr);

    // Opens the dialog over the context's window; true when the lane was added, none otherwise.
    static QCoro::Task<std::optional<bool>> open(
        QWidget* context, std::shared_ptr<app::DeviceInterfaceManagementBloc> management);

    // The chosen DALI line; Line 1 unless the user chose Line 2.
    domain::DaliLane lane() const;
    bool isBusy() const { return m_busy; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QWidget* body();
    void wire();
    void refreshConfirm();
    void confirm();
    void follow(const std::shared_ptr<const app::UpdateState<domain::DeviceInterface>>& state);
    void showFailure(const QString& title, const QString& message);

    std::shared_ptr<app::DeviceInterfaceManagementBloc> m_management;
    OmTextInputField* m_mac;
    OmTextInputField* m_ip;
    OmButton* m_confirm;
    OmLabel* m_failure;
    bool m_busy = false;
    // Set once this dialog has sent its lane: only then do the holder's states concern it.
    bool m_sent = false;
    foundation::StreamSubscription m_states;
};

} // namespace ui
