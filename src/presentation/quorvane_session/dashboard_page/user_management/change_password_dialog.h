#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"
#include "domain/quorvane_system/user_management/user.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace app {
template <typename T> class UpdateState;
class UserManagementCubit;
} // namespace app

namespace ui {

class OmPasswordInputField;
class OmTonalButton;
class UserWriteFailureLabel;

// Sets a new password for one account; the administrator's account also asks for its old password.
// Confirm is enabled while the new password is allowed and typed twice alike (and, for the administrator,
// the old one is allowed too). A change closes the dialog with true; a refused old password shows under
// its field, any other failure under the fields, and the dialog stays open with its input.
class ChangePasswordDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    ChangePasswordDialog(domain::User user, std::shared_ptr<app::UserManagementCubit> userManagement,
        QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool asksOldPassword() const;
    QWidget* body();
    void oldPasswordChanged();
    void newPasswordChanged();
    void refresh();
    void confirm();
    QCoro::Task<> change(QString newPassword, std::optional<QString> oldPassword);
    void showFailure(const std::shared_ptr<const app::UpdateState<domain::User>>& ended);

    domain::User m_user;
    std::shared_ptr<app::UserManagementCubit> m_userManagement;
    OmPasswordInputField* m_old = nullptr;
    OmPasswordInputField* m_new = nullptr;
    OmPasswordInputField* m_repeated = nullptr;
    OmTonalButton* m_confirm = nullptr;
    UserWriteFailureLabel* m_failure = nullptr;
    domain::InputErrorReason m_newReason = domain::InputErrorReason::none;
};

} // namespace ui
