#include "domain/quorvane_system/network_settings/network_address.h"

#include "foundation/text/text_form.h"

#include "domain/value_hash.h"

namespace domain {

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
    return foundation::TextForm(QStringLiteral("NetworkAddress"))
        .field(QStringLiteral("address"), m_fields.address)
        .field(QStringLiteral("netmask"), m_fields.netmask)
        .field(QStringLiteral("gateway"), m_fields.gateway)
        .field(QStringLiteral("broadcast"), m_fields.broadcast)
        .field(QStringLiteral("dnsServer"), m_fields.dnsServer)
        .toString();
}

size_t qHash(const NetworkAddress& address, size_t seed) noexcept
{
    return qHashMulti(seed, address.address(), address.netmask(), qHashOptional(address.gateway()),
        qHashOptional(address.broadcast()), qHashOptional(address.dnsServer()));
}

} // namespace domain
