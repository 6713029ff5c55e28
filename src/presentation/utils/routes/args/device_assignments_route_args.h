#pragma once

#include "presentation/utils/routes/page_route_info.h"

#include <optional>

namespace ui {

// Whether the assignment page starts from one device interface (then its id) or from the floor or room the
// structure filter names.
class DeviceAssignmentsRouteArgs : public RouteArgs
{
public:
    explicit DeviceAssignmentsRouteArgs(bool deviceInterfaceSelected = false,
        std::optional<QString> deviceInterfaceId = std::nullopt, std::optional<QString> key = std::nullopt);

    bool deviceInterfaceSelected() const { return m_deviceInterfaceSelected; }
    const std::optional<QString>& deviceInterfaceId() const { return m_deviceInterfaceId; }
    const std::optional<QString>& key() const { return m_key; }
    QString toString() const override;

private:
    bool m_deviceInterfaceSelected;
    std::optional<QString> m_deviceInterfaceId;
    std::optional<QString> m_key;
};

} // namespace ui
