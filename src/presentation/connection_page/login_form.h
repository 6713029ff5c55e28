#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/user_credentials.h"
#include "foundation/streams/stream_subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace app {
class QuorvaneConnectionCubit;
class QuorvaneConnectionState;
} // namespace app

namespace infra {
class ConnectionPreferences;
}

class QBoxLayout;

namespace ui {

class OmCheckBox;
class OmLabel;
class OmPasswordInputField;
class OmTextInputField;
class OmTonalButton;
class StoredPasswordMask;

// User name, password, "Remember password" and Connect, the part every login form shares. It shows the
// login's failures under its fields (the address failure under `addressField`, or under the user name
// where the form has no address), the busy Connect button while a login it started is checked, and
// keeps the typed login only until that login ends: remembered once it succeeded, never before. Without
// a secure store "Remember password" is disabled and says why. In a dialog of a narrow window Connect
// moves below "Remember password".
class LoginForm : public QWidget
{
    Q_OBJECT

public:
    struct Keys
    {
        QString username;
        QString password;
        QString checkBox;
        QString connectButton;
    };
    enum class Placement {
        // The connection page's form: "Remember password" and Connect always share one row.
        page,
        // A dialog's form: one row, or a column where the window is too narrow for the row.
        dialog,
    };
    // How a login is remembered once it succeeded, and forgotten.
    struct Store
    {
        std::function<QCoro::Task<>(domain::UserCredentials)> remember;
        std::function<QCoro::Task<>()> forget;
    };

    LoginForm(Keys keys, Placement placement, OmTextInputField* addressField,
        std::shared_ptr<app::QuorvaneConnectionCubit> connection,
        std::shared_ptr<infra::ConnectionPreferences> preferences, QWidget* parent = nullptr);
    ~LoginForm() override;

    // Runs on Connect and on Enter in the password field.
    void setOnConnect(std::function<void()> onConnect) { m_onConnect = std::move(onConnect); }

    OmTextInputField* usernameField() const { return m_username; }
    OmPasswordInputField* passwordField() const { return m_password; }
    QString username() const;
    QString password() const;
    bool remember() const { return m_remember; }
    // The fingerprint the password is bound to while the field holds the remembered one; none for a
    // password the user typed. The login passes it on, so that the password goes to no other certificate.
    std::optional<QString> passwordCertificate() const;

    // What is stored for the chosen controller; none keeps the user name when `keepUsername`, else the
    // user name goes back to "administrator". The password of a stored login shows masked; it leaves the
    // field once a login with it meets another certificate than the pinned one.
    void fill(const std::optional<domain::UserCredentials>& stored, bool keepUsername);
    // A login with the typed values starts now and the keyboard focus leaves the form; `store` runs once
    // the login has succeeded. Without "Remember password" the stored login is forgotten at once.
    void loginStarted(Store store);

Q_SIGNALS:
    // A login this form started has succeeded.
    void authorized();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* rememberRow(const Keys& keys);
    // The widest window in which a dialog's Connect stands below "Remember password".
    int narrowWindowWidth() const;
    void layOutRememberRow();
    void setRemember(bool remember);
    void checkStore(std::shared_ptr<infra::ConnectionPreferences> preferences);
    void render(const app::QuorvaneConnectionState& state);
    void returnKeyboard(bool addressWrong);
    void dropStaleErrors(OmTextInputField* edited);

    std::shared_ptr<app::QuorvaneConnectionCubit> m_connection;
    Placement m_placement;
    OmTextInputField* m_address;
    OmTextInputField* m_username;
    OmPasswordInputField* m_password;
    StoredPasswordMask* m_mask;
    OmCheckBox* m_checkBox = nullptr;
    OmLabel* m_unavailable = nullptr;
    OmTonalButton* m_connect = nullptr;
    QBoxLayout* m_rememberAndConnect = nullptr;
    bool m_remember = false;
    std::function<void()> m_onConnect;
    struct Pending
    {
        domain::UserCredentials credentials;
        bool remember;
        Store store;
    };
    std::optional<Pending> m_pending;
    foundation::StreamSubscription m_states;
};

} // namespace ui
