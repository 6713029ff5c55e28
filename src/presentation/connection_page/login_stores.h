#pragma once

#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"
#include "presentation/connection_page/login_form.h"

#include <memory>

namespace infra {
class ConnectionPreferences;
}

namespace ui {

class OmTextInputField;

// Where a login form keeps a login that succeeded: under the typed address or under the found controller's
// serial number. The preferences stay alive until the secure store has answered.
class LoginStores
{
public:
    static LoginForm::Store underAddress(
        std::shared_ptr<infra::ConnectionPreferences> preferences, QString ip);
    static LoginForm::Store underAdvertisement(std::shared_ptr<infra::ConnectionPreferences> preferences,
        domain::QuorvaneAdvertisement advertisement);

    // Fills `form` with the login stored under the address `addressField` holds now, unless the address
    // has changed meanwhile; none stored keeps the user name when `keepUsername`.
    static void fillForAddress(LoginForm* form, OmTextInputField* addressField,
        std::shared_ptr<infra::ConnectionPreferences> preferences, bool keepUsername);
};

} // namespace ui
