#include "domain/quorvane_system/network_settings/network_address.h"

#include "domain/value_hash.h"

namespace domain {
namespace {

QString optionalText(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("null"));
}

} // namespace

NetworkAddress::NetworkAddress(Fields fields)
    : m_fields(std::move(fields))
{
}

NetworkAddress NetworkAddress::copyWith(const Changes& changes) const
{
    return NetworkAddress({
        .address = changes.address.value_or(m_fields.address),
        .netmask = changes.netmask.value_or(m_fields.netmask),
        .gateway = changes.gateway.value_or(m_fields.gateway),
        .broadcast = changes.broadcast.value_or(m_fields.broadcast),
        .dnsServer = changes.dnsServer.value_or(m_fields.dnsServer),
    });
}

QString NetworkAddress::toString() const
{
    return QStringLiteral("NetworkAddress(address: %1, netmask: %2, gateway: %3, broadcast: %4, dnsServer: %5)")
        .arg(address(), netmask(), optionalText(gateway()), optionalText(broadcast()), optionalText(dnsServer()));
}

size_t qHash(const NetworkAddress& address, size_t seed) noexcept
{
    return qHashMulti(seed, address.address(), address.netmask(), qHashOptional(address.gateway()),
        qHashOptional(address.broadcast()), qHashOptional(address.dnsServer()));
}

} // namespace domain
