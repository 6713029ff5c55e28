#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace infra {

// The platform's facts about the Wi-Fi connection. getWifiName throws when the platform fails.
class WifiNetworkInfo
{
public:
    virtual ~WifiNetworkInfo() = default;

    virtual QCoro::Task<std::optional<QString>> getWifiIP() = 0;
    virtual QCoro::Task<std::optional<QString>> getWifiName() = 0;
};

} // namespace infra
