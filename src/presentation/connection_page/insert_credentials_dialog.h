#pragma once

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <memory>

namespace app {
class QuorvaneConnectionCubit;
}

namespace infra {
class ConnectionPreferences;
}

namespace ui {

class LoginForm;
class OmTextInputField;

// "Connect manually": address, user name and password of a controller that was not found. Starts with
// the last typed address (selected) and what is stored for it; every change of the address looks up
// what is stored for the new one. Closes itself once the login succeeded, and only then remembers it.
class InsertCredentialsDialog : public OmBaseDialog
{
    Q_OBJECT

public:
    InsertCredentialsDialog(std::shared_ptr<app::QuorvaneConnectionCubit> connection,
        std::shared_ptr<infra::ConnectionPreferences> preferences, QWidget* parent = nullptr);

    LoginForm* form() const { return m_form; }

private:
    InsertCredentialsDialog(std::shared_ptr<app::QuorvaneConnectionCubit> connection,
        std::shared_ptr<infra::ConnectionPreferences> preferences, QWidget* content, QWidget* parent);

    void restoreLastAddress();
    void connectTyped();

    std::shared_ptr<app::QuorvaneConnectionCubit> m_connection;
    std::shared_ptr<infra::ConnectionPreferences> m_preferences;
    OmTextInputField* m_address;
    LoginForm* m_form;
};

} // namespace ui
