#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace app {
class UserManagementCubit;
}

namespace ui {

class OmPasswordInputField;
class OmTextInputField;
class OmTonalButton;
class UserWriteFailureLabel;

// Adds a controller account: name, password and the password again, checked as they are typed; Create is
// enabled once all three are right. A created user closes the dialog with true; a refused one keeps it
// open with its input and shows why.
class CreateUserDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    explicit CreateUserDialog(
        std::shared_ptr<app::UserManagementCubit> userManagement, QWidget* parent = nullptr);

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
    OmTextInputField* m_name = nullptr;
    OmPasswordInputField* m_password = nullptr;
    OmPasswordInputField* m_repeated = nullptr;
    OmTonalButton* m_confirm = nullptr;
    UserWriteFailureLabel* m_failure = nullptr;
    // Counts as not valid, without a message, until the name is first changed.
    domain::InputErrorReason m_nameReason = domain::InputErrorReason::tooShort;
    // Not valid until typed, as the name; two untouched password fields would otherwise match.
    domain::InputErrorReason m_passwordReason = domain::InputErrorReason::empty;
};

} // namespace ui
