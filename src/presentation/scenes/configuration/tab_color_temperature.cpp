/*
 * Edits a scene's colour temperature as either a fixed value or a day curve. A move of the slider
 * or the switch is written to model() first and then shown through preview(), while refresh() goes
 * the other way and sets the widgets from the model. Two nested areas wrap the slider so that "not
 * possible" and "curve in use" can be told apart. checkPart() asks the cubit whether the setting
 * is possible, and react() answers the negative state with a hint, at most once for each tab
 * object.
 */
#include "presentation/scenes/configuration/tab_color_temperature.h"

#include "application/light_management/scene_management/scene_configuration.h"
#include "application/light_management/scene_management/scene_configuration_cubit.h"
#include "application/light_management/scene_management/scene_configuration_state.h"
#include "application/light_management/scene_management/scene_preferences.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/configuration/form_rows.h"
#include "presentation/scenes/configuration/hcl_curve_picture.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/enabled_area.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

namespace {

// Bounds and step of the slider in kelvin: 3800 K between the ends makes 76 steps of 50.
constexpr int warmest = 2700;
constexpr int coldest = 6500;
constexpr int kelvinStep = 50;

// The slider's 130-high ground in the theme's background colour.
class TemperatureGround : public QWidget
{
public:
    explicit TemperatureGround(QWidget* child)
    {
        // The heights belong together: 15 above, 100 for the child and 15 below add up to 130, so
        // a change to one needs a change to the others.
        setFixedHeight(130);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 15, 0, 15);
        child->setFixedHeight(100);
        layout->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), currentTheme().scheme(SchemeColor::background));
    }
};

} // namespace

// The parameter hides the accessor of the same name and is already moved from when the members are
// initialised, hence this->services() here and in the body.
TabColorTemperature::TabColorTemperature(Services services, QWidget* parent)
    : SceneConfigurationTab(std::move(services), parent)
    , m_hintPending(this->services().preferences->shouldShowColorTemperatureMissingLightsHint())
{
    setObjectName(QStringLiteral("TabColorTemperature"));
    const auto& texts = ContextExtensions::l10n(this);
    OmLightParameterSlider::Settings slider;
    slider.min = warmest;
    slider.max = coldest;
    slider.step = kelvinStep;
    slider.gradient = true;
    slider.groupBusy = this->services().groupBusy;
    m_temperature = new OmLightParameterSlider(
        model().colorTemperatureValue(),
        [this](int kelvin) {
            model().setColorTemperatureValue(kelvin);
            preview(lightParameter());
        },
        slider);
    m_temperature->setObjectName(QStringLiteral("ColorTemperatureSlider"));
    m_sliderItself = new EnabledArea(m_temperature);
    m_sliderArea = new EnabledArea(new TemperatureGround(m_sliderItself));

    m_hcl = new OmToggleSwitch(false, false, [this](bool on) {
        model().setUseHclCurve(on);
        preview(lightParameter());
    });
    m_hcl->setObjectName(QStringLiteral("ColorControlOnOffSwitch"));
    auto* hclRow = FormRows::row(QStringLiteral("ColorControlOnOffRow"), m_hcl, nullptr);
    // The text goes in at index 1, then the spacing at the same index, which pushes the text to 2:
    // first item, 12 pixels, text. The unchecked casts rely on FormRows::row() using a horizontal
    // layout.
    static_cast<QHBoxLayout*>(hclRow->layout())
        ->insertWidget(1,
            FormRows::text(QStringLiteral("ColorControlOnOffSwitchText"),
                texts.scene_configuration_tab_colortemp_hcl_curve()));
    static_cast<QHBoxLayout*>(hclRow->layout())->insertSpacing(1, 12);
    m_hclRow = new EnabledArea(hclRow);
    m_picture = new HclCurvePicture;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new VSpace(32));
    layout->addWidget(m_sliderArea);
    layout->addWidget(m_hclRow);
    layout->addWidget(new VSpace(12));
    layout->addWidget(m_picture);
    layout->addWidget(new VSpace(12));
    layout->addStretch(1);
}

void TabColorTemperature::refresh()
{
    const app::SceneConfiguration& edited = model();
    const bool possible = edited.hasColorTemperature();
    // With the curve in use, only the outer area turns inactive and the inner one stays enabled;
    // when colour temperature is not possible, both are off.
    m_sliderArea->setActive(possible && !edited.useHclCurve());
    m_sliderItself->setEnabled(possible);
    m_temperature->setOwnerValue(edited.colorTemperatureValue());
    m_hclRow->setActive(possible);
    m_hcl->setValue(edited.useHclCurve());
    m_picture->setInUse(edited.useHclCurve());
}

void TabColorTemperature::checkPart()
{
    services().cubit->checkIfColorTempIsPossible();
}

void TabColorTemperature::react(const app::SceneConfigurationState& state)
{
    if (!state.is<app::SceneConfigurationState::ColorTempNotPossible>() || !m_hintPending)
        return;
    // Cleared before the hint is shown, so a repeated state cannot bring up a second one.
    m_hintPending = false;
    const auto& texts = ContextExtensions::l10n(this);
    // The callback captures the preferences instead of this, so it does not need the tab to exist
    // when it runs.
    const auto preferences = services().preferences;
    showHint(texts.scene_configuration_tab_colortemp_hint_missing_lights_title(),
        texts.scene_configuration_tab_colortemp_hint_missing_lights_text(),
        [preferences] { return preferences->setShouldShowColorTemperatureMissingLightsHint(); });
}

} // namespace ui
