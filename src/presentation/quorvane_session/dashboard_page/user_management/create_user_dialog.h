#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace app {
class GetUsersCubit;
class UserManagementCubit;
} // namespace app

namespace ui {

class OmPasswordInputField;
class OmTextInputField;
class OmTonalButton;
class UserWriteFailureLabel;

// Adds a controller account: name, password and the password again, checked as they are typed; Create is
// enabled once all three are right and the name is none of the listed accounts'. A created user closes the
// dialog with true; a refused one keeps it open with its input and shows why. Create takes no press while
// its write runs or the dialog closes.
class CreateUserDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    CreateUserDialog(std::shared_ptr<app::UserManagementCubit> userManagement,
        std::shared_ptr<app::GetUsersCubit> users, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* body();
    void nameChanged(const QString& text);
    void passwordChanged();
    void refresh();
    void confirm();
    QCoro::Task<> create(QString name, QString password);

    std::shared_ptr<app::UserManagementCubit> m_userManagement;
    std::shared_ptr<app::GetUsersCubit> m_users;
    OmTextInputField* m_name = nullptr;
    OmPasswordInputField* m_password = nullptr;
    OmPasswordInputField* m_repeated = nullptr;
    OmTonalButton* m_confirm = nullptr;
    UserWriteFailureLabel* m_failure = nullptr;
    // Counts as not valid, without a message, until the name is first changed.
    domain::InputErrorReason m_nameReason = domain::InputErrorReason::tooShort;
    bool m_nameTaken = false;
    // Not valid until typed, as the name; two untouched password fields would otherwise match.
    domain::InputErrorReason m_passwordReason = domain::InputErrorReason::empty;
};

} // namespace ui
