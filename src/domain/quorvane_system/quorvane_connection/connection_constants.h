#pragma once

#include <QStringView>

namespace domain {

struct ConnectionConstants
{
    // The controller's address on its own Wi-Fi access point.
    static constexpr QStringView kDefaultIP = u"192.168.193.1";
};

} // namespace domain
