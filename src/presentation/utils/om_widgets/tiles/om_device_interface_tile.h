#pragma once

#include "domain/light_management/device_interface/device_interface.h"
#include "presentation/utils/om_widgets/tiles/om_device_interface_tile_parameters.h"

#include <QWidget>
#include <functional>

namespace ui {

class OmShimmer;
class OmToggleSwitch;

// One DALI line or gateway lane: its MAC address and line, online state, device counts, running bus search
// and badges for a possible firmware update or a device failure. A line in use offers a search; a line
// available for use shows only its address and technology and takes no long press.
class OmDeviceInterfaceTile : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    struct Options
    {
        bool isLoading = false;
        bool isSelected = false;
        int lightCount = 0;
        int sensorCount = 0;
        int switchCount = 0;
        Callback onTapped = {};
        QString key = {};
        Callback onLongPressed = {};
        Callback onScanButtonPressed = {};
        std::function<void(bool)> onSwitchChanged = {};
        bool showErrorBadge = false;
    };

    OmDeviceInterfaceTile(
        domain::DeviceInterface deviceInterface, Options options, QWidget* parent = nullptr);

    const OmDeviceInterfaceTileParameters& parameters() const { return m_parameters; }
    OmShimmer* shimmer() const { return m_shimmer; }

private:
    QWidget* inUseForm();
    QWidget* availableForm();
    QWidget* networkInformation(bool inUse);
    QWidget* scanButton();
    QWidget* technologyRow(bool withBubble);

    domain::DeviceInterface m_deviceInterface;
    Options m_options;
    OmDeviceInterfaceTileParameters m_parameters;
    OmToggleSwitch* m_switch = nullptr;
    OmShimmer* m_shimmer = nullptr;
};

} // namespace ui
