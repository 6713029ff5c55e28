#pragma once

#include "presentation/scenes/configuration/scene_configuration_tab.h"

namespace ui {

class EnabledArea;
class OmLabel;
class OmLightParameterSlider;
class OmToggleSwitch;

// Whether the scene switches its groups on, and with which brightness: a fixed level, or daylight
// harvesting towards a nominal value that the slider sets.
class TabBrightness : public SceneConfigurationTab
{
    Q_OBJECT
public:
    explicit TabBrightness(Services services, QWidget* parent = nullptr);

protected:
    void refresh() override;
    void checkPart() override;
    void react(const app::SceneConfigurationState& state) override;

private:
    QWidget* daylightHarvesting();
    void switchOn(bool on);
    void switchDaylightHarvesting(bool on);
    void levelChosen(int level);
    void showMissingInputHint();

    bool m_dimmableHintPending;
    bool m_inputHintPending;
    OmToggleSwitch* m_on = nullptr;
    EnabledArea* m_harvestingRow = nullptr;
    EnabledArea* m_harvestingSwitchArea = nullptr;
    EnabledArea* m_harvestingText = nullptr;
    OmToggleSwitch* m_harvesting = nullptr;
    EnabledArea* m_levelArea = nullptr;
    EnabledArea* m_sliderArea = nullptr;
    OmLightParameterSlider* m_level = nullptr;
};

} // namespace ui
