#pragma once

#include "domain/platform/preferences.h"
#include "domain/quorvane_system/quorvane_connection/certificate_pins.h"
#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"
#include "infrastructure/stored_credentials/secure_storage.h"

#include <memory>

namespace infra {

// What the connection page remembers: the last typed address and the address completions in the
// preferences, controller logins in the secure store by typed IP or advertised serial number. Neither key
// names one controller (controllers of one kind share their default addresses, and a serial number is
// only what a controller claims), so a login carries the fingerprint of the certificate its login met,
// and its password is given out only while the controller's address is pinned to that same certificate.
class ConnectionPreferences
{
public:
    static constexpr QStringView kLastManualConnectedAddressKey = u"LastManualConnectedAddress";
    static constexpr QStringView kAutoCompleteOptionsKey = u"AutoCompleteOptions";
    // Discovery's serial number for a controller that advertises none; many controllers share it.
    static constexpr QStringView kMissingSerialNumber = u"missing sn";

    ConnectionPreferences(std::shared_ptr<domain::Preferences> preferences,
        std::shared_ptr<SecureStorage> storage, std::shared_ptr<domain::CertificatePins> pins);

    std::optional<QString> lastManualConnectedAddress() const;
    QCoro::Task<> setLastManualConnectedAddress(QString address);
    QCoro::Task<std::optional<QString>> getIpAutoCompleteOptions();
    QCoro::Task<> storeIpAutoCompleteOptions(QString options);

    // A login is stored with the fingerprint pinned for `ip`; read back while `ip` is pinned to another
    // certificate or to none, its password is empty.
    QCoro::Task<std::optional<domain::UserCredentials>> getCredentialsForIpAddress(QString ip);
    QCoro::Task<> saveCredentialsForIpAddress(QString ip, QString username, QString password);
    QCoro::Task<> deleteCredentialsForIpAddress(QString ip);
    // Whether logins can be remembered at all (a secure store answers).
    QCoro::Task<bool> canRememberCredentials();

    // A controller without its own serial number has no stored login: none, and nothing is stored or
    // deleted for it. A login is stored with the fingerprint pinned for the advertised address; read back
    // while that address is pinned to another certificate or to none, its password is empty.
    QCoro::Task<std::optional<domain::UserCredentials>> getCredentialsForAdvertisement(
        domain::QuorvaneAdvertisement advertisement);
    QCoro::Task<> saveCredentialsForAdvertisement(
        domain::QuorvaneAdvertisement advertisement, QString username, QString password);
    QCoro::Task<> deleteCredentialsForAdvertisement(domain::QuorvaneAdvertisement advertisement);

private:
    // The login under `key`, its password emptied unless `host` is pinned to the certificate it was
    // stored with.
    QCoro::Task<std::optional<domain::UserCredentials>> boundLogin(QString key, QString host);
    // Stores the login under `key` with the fingerprint pinned for `host` now.
    QCoro::Task<> storeBound(QString key, QString host, QString username, QString password);
    static bool hasOwnSerialNumber(const domain::QuorvaneAdvertisement& advertisement);

    std::shared_ptr<domain::Preferences> m_preferences;
    std::shared_ptr<SecureStorage> m_storage;
    std::shared_ptr<domain::CertificatePins> m_pins;
};

} // namespace infra
