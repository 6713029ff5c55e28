#include "domain/quorvane_system/network_settings/network_client.h"

namespace domain {

NetworkClient::NetworkClient(Fields fields)
    : m_fields(std::move(fields))
{
}

size_t qHash(const NetworkClient& client, size_t seed) noexcept
{
    return qHashMulti(seed, client.connected(), client.ssid(), client.gateway(), client.netmask(), client.useDhcp(),
        client.address());
}

} // namespace domain
