#pragma once

#include "domain/light_management/device_interface/device_interface.h"
#include "presentation/utils/routes/page_route_info.h"

#include <optional>

namespace ui {

// The device interface whose details the page shows; none chosen means the controller's only one.
class DeviceInterfaceDetailsRouteArgs : public RouteArgs
{
public:
    explicit DeviceInterfaceDetailsRouteArgs(std::optional<QString> key = std::nullopt,
        std::optional<domain::DeviceInterface> selectedInterface = std::nullopt);

    const std::optional<QString>& key() const { return m_key; }
    const std::optional<domain::DeviceInterface>& selectedInterface() const { return m_selectedInterface; }
    QString toString() const override;

private:
    std::optional<QString> m_key;
    std::optional<domain::DeviceInterface> m_selectedInterface;
};

} // namespace ui
