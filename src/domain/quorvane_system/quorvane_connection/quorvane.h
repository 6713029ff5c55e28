#pragma once

#include "domain/quorvane_system/firmware_update/firmware_version.h"
#include "domain/quorvane_system/quorvane_connection/credentials/password.h"
#include "domain/quorvane_system/quorvane_connection/credentials/username.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_address.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_feature.h"
#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"
#include "foundation/containers/ordered_set.h"

#include <QHashFunctions>

#include <memory>
#include <optional>

namespace domain {

// The connected controller, from a successful login to the logout. It has identity, not value equality:
// held as std::shared_ptr<const Quorvane>; host name and password changes make a new record.
class Quorvane
{
public:
    struct Fields
    {
        QuorvaneAddress address;
        Username username;
        Password password;
        std::optional<FirmwareVersion> firmwareVersion = std::nullopt;
        // Present only when the user is a superuser.
        std::optional<QuorvaneAdvertisement> advertisement = std::nullopt;
        foundation::OrderedSet<QuorvaneFeature> features = {};
        // A host name set during the session.
        std::optional<QString> hostname = std::nullopt;
    };

    // What a copy replaces; an unnamed field keeps its value.
    struct Changes
    {
        std::optional<QString> hostname = std::nullopt;
        std::optional<Password> password = std::nullopt;
    };

    // The factory host name of every controller.
    static constexpr QStringView factoryHostname = u"quorvane";

    explicit Quorvane(Fields fields);

    const QuorvaneAddress& address() const { return m_fields.address; }
    const Username& username() const { return m_fields.username; }
    const Password& password() const { return m_fields.password; }
    const std::optional<FirmwareVersion>& firmwareVersion() const { return m_fields.firmwareVersion; }
    const std::optional<QuorvaneAdvertisement>& advertisement() const { return m_fields.advertisement; }
    const foundation::OrderedSet<QuorvaneFeature>& features() const { return m_fields.features; }
    const std::optional<QString>& storedHostname() const { return m_fields.hostname; }

    // The stored host name, else the advertised one (an empty one counts as absent); when that is empty or
    // the factory name, the advertised serial number, or the factory name without an advertisement.
    QString hostname() const;

    bool isWifi() const;
    bool isWifiDr() const;
    bool isLanDr() const;
    // apex, else ethernet for the two wired variants, else wifi.
    QuorvaneFeature quorvaneType() const;
    bool isConnectedToExternalAccessPoint() const;
    bool isConnectedToOwnAccessPoint() const;

    // A host name not given is the derived hostname(), not the stored field.
    Quorvane copyWith(const Changes& changes) const;

private:
    bool has(QuorvaneFeature feature) const { return m_fields.features.contains(feature); }

    Fields m_fields;
};

// A record is itself: held records compare and hash by address.
inline size_t qHash(const std::shared_ptr<const Quorvane>& record, size_t seed = 0)
{
    return ::qHash(record.get(), seed);
}

// "Quorvane(hostname: ..., address: ...)"; never the password.
QString toText(const Quorvane& record);

} // namespace domain
