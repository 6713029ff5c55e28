#pragma once

#include "presentation/scenes/configuration/scene_configuration_tab.h"

namespace ui {

class EnabledArea;
class HclCurvePicture;
class OmLightParameterSlider;
class OmToggleSwitch;

// The colour temperature the scene sets: a fixed value in kelvin, or the HCL day curve.
class TabColorTemperature : public SceneConfigurationTab
{
    Q_OBJECT
public:
    explicit TabColorTemperature(Services services, QWidget* parent = nullptr);

    HclCurvePicture* picture() const { return m_picture; }
    EnabledArea* sliderArea() const { return m_sliderArea; }

protected:
    void refresh() override;
    void checkPart() override;
    void react(const app::SceneConfigurationState& state) override;

private:
    bool m_hintPending;
    EnabledArea* m_sliderArea = nullptr;
    EnabledArea* m_sliderItself = nullptr;
    OmLightParameterSlider* m_temperature = nullptr;
    EnabledArea* m_hclRow = nullptr;
    OmToggleSwitch* m_hcl = nullptr;
    HclCurvePicture* m_picture = nullptr;
};

} // namespace ui
