#pragma once

#include "application/light_management/device_interfaces_management/gateway_firmware_update_state.h"
#include "domain/light_management/domain_error/domain_error.h"

#include <QString>

#include <variant>

namespace app {

struct GatewayUpdateInit
{
    QString toString() const { return QStringLiteral("GatewayUpdateState.init()"); }
    friend bool operator==(const GatewayUpdateInit&, const GatewayUpdateInit&) = default;
};

// Whether an update can start now (nothing else runs on the DALI lines), whether one is available or
// running, and the finished fraction of a running one.
struct GatewayUpdateLoaded
{
    bool canStartUpdate = false;
    GatewayFirmwareUpdateState updateState = GatewayFirmwareUpdateState::noUpdateAvailable;
    double updateProgress = 0;

    QString toString() const;
    friend bool operator==(const GatewayUpdateLoaded&, const GatewayUpdateLoaded&) = default;
};

struct GatewayUpdateFailure
{
    domain::DomainError error;

    QString toString() const;
    friend bool operator==(const GatewayUpdateFailure&, const GatewayUpdateFailure&) = default;
};

using GatewayUpdateState = std::variant<GatewayUpdateInit, GatewayUpdateLoaded, GatewayUpdateFailure>;

} // namespace app
