#pragma once

#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"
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

// Asks for user name and password of a found controller and logs in to it. Filled with what is stored
// under the controller's serial number (the password only while the controller's address keeps the
// certificate of that login); closes itself once the login succeeded, and only then remembers it.
class InsertPasswordDialog : public OmBaseDialog
{
    Q_OBJECT

public:
    InsertPasswordDialog(domain::QuorvaneAdvertisement advertisement,
        std::shared_ptr<app::QuorvaneConnectionCubit> connection,
        std::shared_ptr<infra::ConnectionPreferences> preferences, QWidget* parent = nullptr);

    LoginForm* form() const { return m_form; }

private:
    InsertPasswordDialog(domain::QuorvaneAdvertisement advertisement,
        std::shared_ptr<app::QuorvaneConnectionCubit> connection,
        std::shared_ptr<infra::ConnectionPreferences> preferences, LoginForm* form, QWidget* parent);

    void fillStored();
    void connectTyped();

    domain::QuorvaneAdvertisement m_advertisement;
    std::shared_ptr<app::QuorvaneConnectionCubit> m_connection;
    std::shared_ptr<infra::ConnectionPreferences> m_preferences;
    LoginForm* m_form;
};

} // namespace ui
