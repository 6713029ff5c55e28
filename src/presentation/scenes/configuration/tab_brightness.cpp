/*
 * Lets the user switch the light on, choose daylight harvesting and set a level, all stored in the
 * shared model. The controls' callbacks write to the model, and refresh copies the model back into
 * the controls. One slider serves two stored levels, the fixed and the automatic one, and the
 * enabled mode decides which of them it shows and changes. What the groups lack comes back from
 * the cubit as a state, which react turns into hints.
 */
#include "presentation/scenes/configuration/tab_brightness.h"

#include "application/light_management/scene_management/scene_configuration.h"
#include "application/light_management/scene_management/scene_configuration_cubit.h"
#include "application/light_management/scene_management/scene_configuration_state.h"
#include "application/light_management/scene_management/scene_preferences.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/configuration/form_rows.h"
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

// The slider's ground: the theme's background colour.
class SliderGround : public QWidget
{
public:
    SliderGround(QWidget* child, int height)
    {
        setFixedHeight(height);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The colour is read at each paint, so a repaint is enough to follow a theme change.
        QPainter(this).fillRect(rect(), currentTheme().scheme(SchemeColor::background));
    }
};

} // namespace

// The hint flags are read from the preferences once, when the tab is made, and cleared when a hint
// is shown. Services are read through the accessor of the base class, because the parameter of the
// same name has been moved from by then.
TabBrightness::TabBrightness(Services services, QWidget* parent)
    : SceneConfigurationTab(std::move(services), parent)
    , m_dimmableHintPending(this->services().preferences->shouldShowBrightnessMissingDimmableLightsHint())
    , m_inputHintPending(this->services().preferences->shouldShowAutomaticLightControlMissingInputHint())
{
    setObjectName(QStringLiteral("TabBrightness"));
    const auto& texts = ContextExtensions::l10n(this);
    m_on = new OmToggleSwitch(false, false, [this](bool on) { switchOn(on); });
    m_on->setObjectName(QStringLiteral("LightControlOnOffSwitch"));
    auto* onRow = FormRows::row(QStringLiteral("LightControlOnOffRow"), m_on, nullptr);
    // The row holds the switch and a stretch at this point. Inserting the text at 1 puts it
    // between them, and the spacing inserted at 1 afterwards pushes the text to 2: switch, gap,
    // text, stretch.
    static_cast<QHBoxLayout*>(onRow->layout())
        ->insertWidget(1,
            FormRows::text(
                QStringLiteral("LightControlOnOffText"), texts.scene_configuration_tab_brightness_onoff()));
    static_cast<QHBoxLayout*>(onRow->layout())->insertSpacing(1, 12);

    OmLightParameterSlider::Settings slider;
    slider.min = domain::Brightness::minimumLevel;
    slider.max = domain::Brightness::maximumLevel;
    slider.brightness = model().brightness();
    slider.groupBusy = this->services().groupBusy;
    // The initial level comes from the fixed brightness; refresh sets the one in use as soon as
    // the page builds the tab.
    m_level = new OmLightParameterSlider(
        model().brightness().daliValue(), [this](int level) { levelChosen(level); }, slider);
    m_level->setObjectName(QStringLiteral("BrightnessSlider"));
    // Two nested areas: the inner one holds the slider alone and the outer one also its ground, so
    // that refresh can set them by different conditions.
    m_sliderArea = new EnabledArea(m_level);
    m_levelArea = new EnabledArea(new SliderGround(m_sliderArea, 100));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new VSpace(32));
    layout->addWidget(onRow);
    layout->addWidget(daylightHarvesting());
    layout->addWidget(new VSpace(12));
    layout->addWidget(m_levelArea);
    layout->addStretch(1);
}

QWidget* TabBrightness::daylightHarvesting()
{
    const auto& texts = ContextExtensions::l10n(this);
    // The switch, the text and the whole row each get an area of their own, because refresh sets
    // the row by what the groups support and the other two also by whether the light is on.
    m_harvesting = new OmToggleSwitch(false, false, [this](bool on) { switchDaylightHarvesting(on); });
    m_harvesting->setObjectName(QStringLiteral("LightControlNoFixedValueSwitch"));
    m_harvestingSwitchArea = new EnabledArea(m_harvesting);
    auto* title
        = new OmLabel(texts.scene_configuration_tab_brightness_constantlight(), OmTextExtension::bodyText);
    title->setObjectName(QStringLiteral("LightControlNoFixedValueTitle"));
    title->setWordWrap(true);
    auto* subtitle
        = new OmLabel(texts.scene_configuration_tab_brightness_subtitle(), OmTextExtension::smallText);
    subtitle->setObjectName(QStringLiteral("LightControlNoFixedValueSubTitle"));
    subtitle->setWordWrap(true);
    subtitle->setMaxLines(3);
    auto* text = new QWidget;
    auto* column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(title);
    column->addWidget(subtitle);
    m_harvestingText = new EnabledArea(text);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("LightControlNoFixedValueRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 12, 0, 0);
    line->setSpacing(12);
    line->addWidget(m_harvestingSwitchArea, 0, Qt::AlignTop);
    line->addWidget(m_harvestingText, 1);
    m_harvestingRow = new EnabledArea(row);
    return m_harvestingRow;
}

void TabBrightness::refresh()
{
    const app::SceneConfiguration& edited = model();
    const bool automatic = edited.supportsAutomaticBrightness();
    const bool on = edited.isOn();
    m_on->setValue(on);
    m_harvestingRow->setEnabled(automatic);
    // Shown as off when the groups do not support it, even if the model still has it enabled.
    m_harvesting->setValue(automatic && edited.enableAutomaticBrightness());
    m_harvestingSwitchArea->setActive(on && automatic);
    m_harvestingText->setActive(on && automatic);
    // A level makes sense only for a light that is on and can be dimmed, so both are required
    // here.
    m_levelArea->setActive(on && edited.isDimmable());
    m_sliderArea->setEnabled(edited.isDimmable());
    // Has to make the same choice as lightParameter and levelChosen, otherwise the slider would
    // show another level than the one previewed or edited.
    const domain::Brightness shown
        = edited.enableAutomaticBrightness() ? edited.automaticBrightness() : edited.brightness();
    m_level->setOwnerValue(shown.daliValue(), shown);
}

void TabBrightness::checkPart()
{
    // The answer is not returned here, it arrives as a cubit state that is passed to react.
    services().cubit->checkIfAutomaticBrightnessIsPossible();
}

void TabBrightness::react(const app::SceneConfigurationState& state)
{
    const auto* notPossible = state.as<app::SceneConfigurationState::AutomaticLightControlNotPossible>();
    // Other states, such as those of a save, need no hint.
    if (!notPossible)
        return;
    const auto& texts = ContextExtensions::l10n(this);
    const auto preferences = services().preferences;
    if (notPossible->noDimmableLights) {
        if (!m_dimmableHintPending)
            return;
        // Cleared before the dialog opens, since build runs on every change and would otherwise
        // queue the same hint again.
        m_dimmableHintPending = false;
        // Copied now because the state behind the pointer may have been replaced by the time the
        // dialog closes.
        const bool followWithInputHint = notPossible->noInputs;
        showHint(
            texts.scene_configuration_tab_brightness_hint_missing_lights_title(),
            texts.scene_configuration_tab_brightness_hint_missing_lights_text(),
            [preferences] { return preferences->setShouldShowBrightnessMissingDimmableLightsHint(); },
            [this, followWithInputHint] {
                // Runs only while the tab still exists, as askHint checks that before calling it,
                // so capturing the tab here is sound. The second hint thus waits for the first to
                // close instead of covering it.
                if (followWithInputHint)
                    showMissingInputHint();
            });
        return;
    }
    if (notPossible->noInputs)
        showMissingInputHint();
}

void TabBrightness::showMissingInputHint()
{
    // Both the direct path and the one after the dimmable hint end here, so a single flag keeps
    // the hint from appearing twice.
    if (!m_inputHintPending)
        return;
    m_inputHintPending = false;
    const auto& texts = ContextExtensions::l10n(this);
    const auto preferences = services().preferences;
    showHint(texts.scene_configuration_tab_brightness_hint_missing_input_title(),
        texts.scene_configuration_tab_brightness_hint_missing_input_text(),
        [preferences] { return preferences->setShouldShowAutomaticLightControlMissingInputHint(); });
}

void TabBrightness::switchOn(bool on)
{
    app::SceneConfiguration& edited = model();
    edited.setIsOn(on);
    // Switching off also ends automatic brightness, and switching on again does not bring it back.
    if (!on)
        edited.setEnableAutomaticBrightness(false);
    // Comes after the edits, because lightParameter reads the model.
    preview(lightParameter());
}

void TabBrightness::switchDaylightHarvesting(bool on)
{
    app::SceneConfiguration& edited = model();
    if (on) {
        // The level moves along with the mode: a fixed level of 200 becomes the automatic level
        // 200, so the slider does not jump. It is copied before the mode is enabled, so the
        // automatic level is already right when it starts to count.
        edited.setAutomaticBrightness(edited.brightness());
        edited.setEnableAutomaticBrightness(true);
    } else {
        // The way back works alike: the automatic level becomes the fixed one. The level in use is
        // the same before and after, and no preview is sent.
        edited.setBrightness(edited.automaticBrightness());
        edited.setEnableAutomaticBrightness(false);
    }
}

void TabBrightness::levelChosen(int level)
{
    app::SceneConfiguration& edited = model();
    // Only the level of the enabled mode changes: 120 chosen with automatic brightness on leaves
    // the fixed brightness as it was.
    if (edited.enableAutomaticBrightness())
        edited.setAutomaticBrightness(domain::Brightness::fromDali(level));
    else
        edited.setBrightness(domain::Brightness::fromDali(level));
    preview(lightParameter());
}

} // namespace ui
