#include "infrastructure/stored_credentials/connection_preferences.h"

namespace infra {
namespace {

domain::UserCredentials credentialsOf(const QString& username, const QString& password)
{
    return domain::UserCredentials { username, password };
}

} // namespace

ConnectionPreferences::ConnectionPreferences(
    std::shared_ptr<domain::Preferences> preferences, std::shared_ptr<SecureStorage> storage)
    : m_preferences(std::move(preferences))
    , m_storage(std::move(storage))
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
    return m_storage->getCredentialsForKey(ip);
}

QCoro::Task<> ConnectionPreferences::saveCredentialsForIpAddress(
    QString ip, QString username, QString password)
{
    return m_storage->storeCredentialsForKey(credentialsOf(username, password), ip);
}

QCoro::Task<> ConnectionPreferences::deleteCredentialsForIpAddress(QString ip)
{
    return m_storage->deleteCredentialsForKey(ip);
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
    auto reading = m_storage->getCredentialsForKey(advertisement.serialNumber());
    co_return co_await std::move(reading);
}

QCoro::Task<> ConnectionPreferences::saveCredentialsForAdvertisement(
    domain::QuorvaneAdvertisement advertisement, QString username, QString password)
{
    if (!hasOwnSerialNumber(advertisement))
        co_return;
    auto storing
        = m_storage->storeCredentialsForKey(credentialsOf(username, password), advertisement.serialNumber());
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
