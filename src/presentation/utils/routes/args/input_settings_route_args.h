#pragma once

#include "domain/light_management/logical_device/logical_device.h"
#include "presentation/utils/routes/page_route_info.h"

#include <memory>
#include <optional>

namespace ui {

// The input whose settings the page edits.
class InputSettingsRouteArgs : public RouteArgs
{
public:
    explicit InputSettingsRouteArgs(std::shared_ptr<const domain::LogicalDevice> logicalDevice,
        std::optional<QString> key = std::nullopt);

    const std::shared_ptr<const domain::LogicalDevice>& logicalDevice() const { return m_logicalDevice; }
    const std::optional<QString>& key() const { return m_key; }
    QString toString() const override;

private:
    std::shared_ptr<const domain::LogicalDevice> m_logicalDevice;
    std::optional<QString> m_key;
};

} // namespace ui
