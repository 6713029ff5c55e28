#include "domain/quorvane_system/network_settings/network_client.h"

#include "foundation/text/text_form.h"

namespace domain {

NetworkClient::NetworkClient(Fields fields)
    : m_fields(std::move(fields))
{
}

size_t qHash(const NetworkClient& client, size_t seed) noexcept
{
    return qHashMulti(seed, client.connected(), client.ssid(), client.gateway(), client.netmask(),
        client.useDhcp(), client.address());
}

QString NetworkClient::toString() const
{
    return foundation::TextForm(QStringLiteral("NetworkClient"))
        .field(QStringLiteral("connected"), m_fields.connected)
        .field(QStringLiteral("ssid"), m_fields.ssid)
        .field(QStringLiteral("gateway"), m_fields.gateway)
        .field(QStringLiteral("netmask"), m_fields.netmask)
        .field(QStringLiteral("useDhcp"), m_fields.useDhcp)
        .field(QStringLiteral("address"), m_fields.address)
        .toString();
}

} // namespace domain
