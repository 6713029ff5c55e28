/*
 * Connects a login form to the stored credentials. It builds the pair of functions with which a
 * form remembers or forgets a login, bound to a typed address or to an advertisement, and it fills
 * a form with what is stored under an address. The coroutines take the preferences as a shared
 * pointer by value, so their frames hold them while the store works.
 */
#include "presentation/connection_page/login_stores.h"

#include "foundation/async/fire_and_forget.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"

#include <QPointer>

namespace ui {
namespace {

QCoro::Task<> rememberUnderAddress(
    std::shared_ptr<infra::ConnectionPreferences> preferences, QString ip, domain::UserCredentials login)
{
    auto storing = preferences->saveCredentialsForIpAddress(ip, login.username, login.password);
    co_await std::move(storing);
}

QCoro::Task<> forgetUnderAddress(std::shared_ptr<infra::ConnectionPreferences> preferences, QString ip)
{
    auto deleting = preferences->deleteCredentialsForIpAddress(ip);
    co_await std::move(deleting);
}

QCoro::Task<> rememberUnderAdvertisement(std::shared_ptr<infra::ConnectionPreferences> preferences,
    domain::QuorvaneAdvertisement advertisement, domain::UserCredentials login)
{
    auto storing
        = preferences->saveCredentialsForAdvertisement(advertisement, login.username, login.password);
    co_await std::move(storing);
}

QCoro::Task<> forgetUnderAdvertisement(
    std::shared_ptr<infra::ConnectionPreferences> preferences, domain::QuorvaneAdvertisement advertisement)
{
    auto deleting = preferences->deleteCredentialsForAdvertisement(advertisement);
    co_await std::move(deleting);
}

QCoro::Task<> fillFromAddress(QPointer<LoginForm> form, QPointer<OmTextInputField> addressField,
    std::shared_ptr<infra::ConnectionPreferences> preferences, QString ip, bool keepUsername)
{
    auto reading = preferences->getCredentialsForIpAddress(ip);
    const std::optional<domain::UserCredentials> stored = co_await std::move(reading);
    if (form && addressField && addressField->text() == ip)
        form->fill(stored, keepUsername);
}

} // namespace

LoginForm::Store LoginStores::underAddress(
    std::shared_ptr<infra::ConnectionPreferences> preferences, QString ip)
{
    // The lambdas are not coroutines themselves. They hand their captures by value to a named
    // coroutine, whose frame keeps its own copies, so a running task does not depend on the Store
    // it came from.
    return { [preferences, ip](
                 domain::UserCredentials login) { return rememberUnderAddress(preferences, ip, login); },
        [preferences, ip] { return forgetUnderAddress(preferences, ip); } };
}

LoginForm::Store LoginStores::underAdvertisement(
    std::shared_ptr<infra::ConnectionPreferences> preferences, domain::QuorvaneAdvertisement advertisement)
{
    return { [preferences, advertisement](domain::UserCredentials login) {
                return rememberUnderAdvertisement(preferences, advertisement, login);
            },
        [preferences, advertisement] { return forgetUnderAdvertisement(preferences, advertisement); } };
}

void LoginStores::fillForAddress(LoginForm* form, OmTextInputField* addressField,
    std::shared_ptr<infra::ConnectionPreferences> preferences, bool keepUsername)
{
    // The address is read here, at the time of the call, and is what the coroutine later compares
    // with the field.
    foundation::fireAndForget(
        fillFromAddress(QPointer<LoginForm>(form), QPointer<OmTextInputField>(addressField),
            std::move(preferences), addressField->text(), keepUsername),
        QStringLiteral("stored login"));
}

} // namespace ui
