#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace domain {

// One IPv4 configuration in dotted text form, as the controller reports it or the user types it (unchecked).
class NetworkAddress
{
public:
    struct Fields
    {
        QString address = QString();
        QString netmask = QString();
        std::optional<QString> gateway = std::nullopt;
        std::optional<QString> broadcast = std::nullopt;
        std::optional<QString> dnsServer = std::nullopt;

        friend bool operator==(const Fields&, const Fields&) = default;
    };

    // The fields a copy changes: an unnamed field keeps its value; an optional field named with an empty
    // value is cleared (`.broadcast = std::optional<QString>()`).
    struct Changes
    {
        std::optional<QString> address = std::nullopt;
        std::optional<QString> netmask = std::nullopt;
        std::optional<std::optional<QString>> gateway = std::nullopt;
        std::optional<std::optional<QString>> broadcast = std::nullopt;
        std::optional<std::optional<QString>> dnsServer = std::nullopt;
    };

    explicit NetworkAddress(Fields fields);

    const QString& address() const { return m_fields.address; }
    const QString& netmask() const { return m_fields.netmask; }
    const std::optional<QString>& gateway() const { return m_fields.gateway; }
    const std::optional<QString>& broadcast() const { return m_fields.broadcast; }
    // The one DNS server that is shown and edited.
    const std::optional<QString>& dnsServer() const { return m_fields.dnsServer; }

    NetworkAddress copyWith(const Changes& changes) const;
    QString toString() const;

    friend bool operator==(const NetworkAddress&, const NetworkAddress&) = default;

private:
    Fields m_fields;
};

size_t qHash(const NetworkAddress& address, size_t seed = 0) noexcept;

} // namespace domain
