#include "domain/quorvane_system/network_settings/network_interface_settings.h"

#include "foundation/text/text_form.h"

#include "domain/value_hash.h"

namespace domain {

NetworkInterfaceSettings::NetworkInterfaceSettings(Fields fields)
    : m_fields(std::move(fields))
{
}

NetworkInterfaceSettings NetworkInterfaceSettings::copyWith(const Changes& changes) const
{
    return NetworkInterfaceSettings({
        .name = changes.name.value_or(m_fields.name),
        .useDhcp = changes.useDhcp.value_or(m_fields.useDhcp),
        .address = changes.address.value_or(m_fields.address),
        .enableDhcpServer = changes.enableDhcpServer.value_or(m_fields.enableDhcpServer),
    });
}

size_t qHash(const NetworkInterfaceSettings& settings, size_t seed) noexcept
{
    return qHashMulti(seed, settings.name(), settings.useDhcp(), qHashOptional(settings.address()),
        qHashOptional(settings.enableDhcpServer()));
}

QString NetworkInterfaceSettings::toString() const
{
    return foundation::TextForm(QStringLiteral("NetworkInterfaceSettings"))
        .field(QStringLiteral("name"), m_fields.name)
        .field(QStringLiteral("useDhcp"), m_fields.useDhcp)
        .field(QStringLiteral("address"), m_fields.address)
        .field(QStringLiteral("enableDhcpServer"), m_fields.enableDhcpServer)
        .toString();
}

} // namespace domain
