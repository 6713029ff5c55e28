#pragma once

#include "presentation/utils/om_widgets/tiles/om_light_device_tile.h"

namespace ui {

// The marker of one physical device (a luminaire, sensor or push-button coupler), its kind told once at
// construction; optionally with a "!" badge for a device that reports a failure.
class OmDeviceTile : public OmLightDeviceTile
{
    Q_OBJECT
public:
    struct Options
    {
        std::optional<foundation::SharedValue<domain::PhysicalDevice>> device = std::nullopt;
        bool isSelected = false;
        bool loading = false;
        std::optional<domain::LogicalDeviceIndex> logicalLights = std::nullopt;
        Callback onTapped = {};
        bool showErrorBadge = false;
    };

    explicit OmDeviceTile(Options options, QWidget* parent = nullptr);
};

} // namespace ui
