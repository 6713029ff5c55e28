#pragma once

#include "presentation/scenes/configuration/scene_configuration_tab.h"

namespace ui {

class EnabledArea;
class OmLightParameterSlider;
class OmNumberInputField;
class OmToggleSwitch;
template <class T> class OmDropdownButton;

// Presence detection of the scene: on or off, fully or semi-automatic, the switch-off delay, and a
// background light with its level and follow-up time.
class TabPresenceDetection : public SceneConfigurationTab
{
    Q_OBJECT
public:
    explicit TabPresenceDetection(Services services, QWidget* parent = nullptr);

    OmNumberInputField* delayField() const { return m_delay; }
    OmNumberInputField* followUpField() const { return m_followUp; }

protected:
    void refresh() override;
    void checkPart() override;
    void react(const app::SceneConfigurationState& state) override;

private:
    QWidget* backgroundLight();
    void delaySubmitted(const QString& text);
    void previewBackgroundLight();

    bool m_hintPending;
    EnabledArea* m_whole = nullptr;
    EnabledArea* m_settings = nullptr;
    EnabledArea* m_levelArea = nullptr;
    EnabledArea* m_followUpArea = nullptr;
    OmToggleSwitch* m_active = nullptr;
    OmDropdownButton<int>* m_mode = nullptr;
    OmNumberInputField* m_delay = nullptr;
    OmToggleSwitch* m_baseLight = nullptr;
    OmLightParameterSlider* m_level = nullptr;
    OmToggleSwitch* m_followUpMode = nullptr;
    OmNumberInputField* m_followUp = nullptr;
};

} // namespace ui
