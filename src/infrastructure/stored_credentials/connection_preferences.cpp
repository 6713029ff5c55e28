#include "infrastructure/stored_credentials/connection_preferences.h"

namespace infra {
namespace {

domain::UserCredentials credentialsOf(
    const QString& username, const QString& password, std::optional<QString> fingerprint)
{
    return domain::UserCredentials { username, password, std::move(fingerprint) };
}

} // namespace

ConnectionPreferences::ConnectionPreferences(std::shared_ptr<domain::Preferences> preferences,
    std::shared_ptr<SecureStorage> storage, std::shared_ptr<domain::CertificatePins> pins)
    : m_preferences(std::move(preferences))
    , m_storage(std::move(storage))
    , m_pins(std::move(pins))
{
}

std::optional<QString> ConnectionPreferences::lastManualConnectedAddress() const
{
    return m_preferences->get<QString>(kLastManualConnectedAddressKey.toString());
}

QCoro::Task<> ConnectionPreferences::setLastManualConnectedAddress(QString address)
{
    m_preferences->set(kLastManualConnectedAddressKey.toString(), address);
    co_return;
}

QCoro::Task<std::optional<QString>> ConnectionPreferences::getIpAutoCompleteOptions()
{
    co_return m_preferences->get<QString>(kAutoCompleteOptionsKey.toString());
}

QCoro::Task<> ConnectionPreferences::storeIpAutoCompleteOptions(QString options)
{
    m_preferences->set(kAutoCompleteOptionsKey.toString(), options);
    co_return;
}

QCoro::Task<std::optional<domain::UserCredentials>> ConnectionPreferences::getCredentialsForIpAddress(
    QString ip)
{
    return boundLogin(ip, ip);
}

QCoro::Task<> ConnectionPreferences::saveCredentialsForIpAddress(
    QString ip, QString username, QString password)
{
    return storeBound(ip, ip, username, password);
}

QCoro::Task<> ConnectionPreferences::deleteCredentialsForIpAddress(QString ip)
{
    return m_storage->deleteCredentialsForKey(ip);
}

QCoro::Task<bool> ConnectionPreferences::canRememberCredentials()
{
    return m_storage->isAvailable();
}

QCoro::Task<std::optional<domain::UserCredentials>> ConnectionPreferences::boundLogin(
    QString key, QString host)
{
    const std::shared_ptr<domain::CertificatePins> pins = m_pins;
    auto reading = m_storage->getCredentialsForKey(key);
    std::optional<domain::UserCredentials> stored = co_await std::move(reading);
    // A login stored without a fingerprint (by an older version) never matches: it keeps its user name
    // and waits for a login with the certificate to bind it again.
    if (stored
        && (!stored->certificateFingerprint
            || stored->certificateFingerprint != pins->pinnedFingerprint(host)))
        stored->password.clear();
    co_return stored;
}

QCoro::Task<> ConnectionPreferences::storeBound(QString key, QString host, QString username, QString password)
{
    return m_storage->storeCredentialsForKey(
        credentialsOf(username, password, m_pins->pinnedFingerprint(host)), key);
}

bool ConnectionPreferences::hasOwnSerialNumber(const domain::QuorvaneAdvertisement& advertisement)
{
    return !advertisement.serialNumber().isEmpty() && advertisement.serialNumber() != kMissingSerialNumber;
}

QCoro::Task<std::optional<domain::UserCredentials>> ConnectionPreferences::getCredentialsForAdvertisement(
    domain::QuorvaneAdvertisement advertisement)
{
    if (!hasOwnSerialNumber(advertisement))
        co_return std::nullopt;
    auto reading = boundLogin(advertisement.serialNumber(), advertisement.ip());
    co_return co_await std::move(reading);
}

QCoro::Task<> ConnectionPreferences::saveCredentialsForAdvertisement(
    domain::QuorvaneAdvertisement advertisement, QString username, QString password)
{
    if (!hasOwnSerialNumber(advertisement))
        co_return;
    auto storing = storeBound(advertisement.serialNumber(), advertisement.ip(), username, password);
    co_await std::move(storing);
}

QCoro::Task<> ConnectionPreferences::deleteCredentialsForAdvertisement(
    domain::QuorvaneAdvertisement advertisement)
{
    if (!hasOwnSerialNumber(advertisement))
        co_return;
    auto deleting = m_storage->deleteCredentialsForKey(advertisement.serialNumber());
    co_await std::move(deleting);
}

} // namespace infra
