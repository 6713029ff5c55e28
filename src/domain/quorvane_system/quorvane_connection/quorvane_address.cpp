/*
 * Joins a controller's IP and port into its HTTPS base URL and into a text form.
 */
#include "domain/quorvane_system/quorvane_connection/quorvane_address.h"

#include "foundation/text/text_form.h"

namespace domain {

QuorvaneAddress::QuorvaneAddress(IP ip, QString port)
    : m_ip(std::move(ip))
    , m_port(std::move(port))
{
}

QString QuorvaneAddress::toUrl() const
{
    // Both values are filled in as given; an IP from withoutValidation() with no text leaves the
    // host part empty.
    return QStringLiteral("https://%1:%2/").arg(m_ip.text(), m_port);
}

QString QuorvaneAddress::toString() const
{
    return foundation::TextForm(QStringLiteral("QuorvaneAddress"))
        .field(QStringLiteral("ip"), m_ip.text())
        .field(QStringLiteral("port"), m_port)
        .toString();
}

} // namespace domain
