#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/ip.h"

#include <QString>

namespace domain {

// Where a controller is reached: its IP and the port of its HTTPS interface.
class QuorvaneAddress
{
public:
    static constexpr QStringView defaultPort = u"8443";

    explicit QuorvaneAddress(IP ip, QString port = defaultPort.toString());

    const IP& ip() const { return m_ip; }
    const QString& port() const { return m_port; }

    // "https://" ip ":" port "/".
    QString toUrl() const;
    QString toString() const;

    friend bool operator==(const QuorvaneAddress&, const QuorvaneAddress&) = default;
    friend size_t qHash(const QuorvaneAddress& address, size_t seed = 0)
    {
        return qHashMulti(seed, address.m_ip, address.m_port);
    }

private:
    IP m_ip;
    QString m_port;
};

} // namespace domain
