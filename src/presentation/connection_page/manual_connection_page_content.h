#pragma once

#include "foundation/streams/stream_subscription.h"

#include <QWidget>

#include <memory>

namespace app {
class QuorvaneConnectionCubit;
class StoredAutocompletePreferences;
} // namespace app

namespace infra {
class ConnectionPreferences;
}

namespace ui {

class LoginForm;
class OmAutoCompleteTextField;

// The connection page's form for a typed controller address: the address with the history of typed
// addresses, then user name, password, "Remember password" and Connect. It starts with the last typed
// address and what is stored for it, and is filled so again whenever a login succeeds.
class ManualConnectionPageContent : public QWidget
{
    Q_OBJECT

public:
    ManualConnectionPageContent(std::shared_ptr<app::QuorvaneConnectionCubit> connection,
        std::shared_ptr<infra::ConnectionPreferences> preferences, QWidget* parent = nullptr);
    ~ManualConnectionPageContent() override;

    LoginForm* form() const { return m_form; }

private:
    void loadHistory();
    void restoreLastAddress();
    void connectTyped();

    std::shared_ptr<app::QuorvaneConnectionCubit> m_connection;
    std::shared_ptr<infra::ConnectionPreferences> m_preferences;
    std::shared_ptr<app::StoredAutocompletePreferences> m_history;
    OmAutoCompleteTextField* m_address;
    LoginForm* m_form;
    foundation::StreamSubscription m_states;
};

} // namespace ui
