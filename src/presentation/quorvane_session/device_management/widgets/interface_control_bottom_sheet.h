#pragma once

#include "domain/light_management/device_interface/device_interface.h"
#include "presentation/utils/om_widgets/om_bottom_sheet.h"

#include <memory>
#include <optional>

namespace app {
class DeviceInterfaceManagementBloc;
}

namespace ui {

class OmLightParameterSlider;
class OmShimmer;
class OmToggleSwitch;

// Switches and dims all devices of one DALI line through its broadcast. It starts from the line's last
// known on state and brightness as handed in and then follows only the user's own changes. The brightness
// area works only while both are known and the line is on; the switch only while the on state is known.
class InterfaceControlBottomSheet : public OmBottomSheet
{
    Q_OBJECT
public:
    InterfaceControlBottomSheet(domain::DeviceInterface deviceInterface,
        std::shared_ptr<app::DeviceInterfaceManagementBloc> management, QWidget* context);

    // Opens the sheet over the context's window and returns once it has closed.
    static QCoro::Task<> open(QWidget* context, domain::DeviceInterface deviceInterface,
        std::shared_ptr<app::DeviceInterfaceManagementBloc> management);

    OmLightParameterSlider* slider() const { return m_slider; }
    OmToggleSwitch* toggle() const { return m_switch; }
    bool isBrightnessUsable() const;
    bool isSwitchUsable() const { return m_onState.has_value(); }

private:
    void build(QWidget* holder);
    void brightnessChanged(int value);
    void switchTurned(bool on);
    void refresh();

    domain::DeviceInterface m_deviceInterface;
    std::shared_ptr<app::DeviceInterfaceManagementBloc> m_management;
    std::optional<domain::Brightness> m_brightness;
    std::optional<domain::OnState> m_onState;
    OmLightParameterSlider* m_slider = nullptr;
    OmShimmer* m_brightnessArea = nullptr;
    OmToggleSwitch* m_switch = nullptr;
    OmShimmer* m_switchArea = nullptr;
};

} // namespace ui
