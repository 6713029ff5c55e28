#pragma once

#include <QString>

#include <optional>

namespace domain {

// One wired interface of the controller that has an address.
struct AcceptanceProtocolEthernetData
{
    QString interfaceName {};
    QString address {};
    QString netmask {};
    bool useDhcp = false;
    std::optional<QString> gateway {};
    std::optional<QString> broadcast {};
    std::optional<QString> dnsServer {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolEthernetData&, const AcceptanceProtocolEthernetData&)
        = default;
};

} // namespace domain
