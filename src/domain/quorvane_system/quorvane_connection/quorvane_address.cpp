#include "domain/quorvane_system/quorvane_connection/quorvane_address.h"

namespace domain {

QuorvaneAddress::QuorvaneAddress(IP ip, QString port)
    : m_ip(std::move(ip))
    , m_port(std::move(port))
{
}

QString QuorvaneAddress::toUrl() const
{
    return QStringLiteral("https://%1:%2/").arg(m_ip.text(), m_port);
}

QString QuorvaneAddress::toString() const
{
    return QStringLiteral("QuorvaneAddress(ip: %1, port: %2)").arg(m_ip.text(), m_port);
}

} // namespace domain
