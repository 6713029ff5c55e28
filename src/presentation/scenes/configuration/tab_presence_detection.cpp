/*
 * Edits how a scene reacts to presence, including the light that stays on in the background. The
 * controls' callbacks write into model(), and refresh() sets switches, mode, level and active
 * areas from it. The two minute fields are the exception: their text is filled in on construction
 * and refresh() leaves it alone, so it does not overwrite what is being typed. Only the background
 * light's switch and level lead to a preview. checkPart() asks the cubit whether detection is
 * possible, and react() shows the missing-input hint at most once for each tab object.
 */
#include "presentation/scenes/configuration/tab_presence_detection.h"

#include "application/light_management/scene_management/scene_configuration.h"
#include "application/light_management/scene_management/scene_configuration_cubit.h"
#include "application/light_management/scene_management/scene_configuration_state.h"
#include "application/light_management/scene_management/scene_preferences.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/configuration/form_rows.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/enabled_area.h"
#include "presentation/utils/om_widgets/inputs/om_number_input_field.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {

// Limits in minutes for both number fields; the lower one is also what an empty delay field
// becomes when it is submitted.
constexpr int shortestDelay = 1;
constexpr int longestDelay = 60;

// Builds a whole-number field limited to the delay range. The context widget only decides the
// size, 60 by 40 on a phone and 90 by 50 elsewhere, and does not become the parent; the size is
// not adapted later.
OmNumberInputField* minutesField(const QString& key, OmTextInputField::TextCallback onChanged,
    OmTextInputField::TextCallback onSubmitted, QWidget* context)
{
    auto* field = OmNumberInputField::withInteger(
        true, 2, std::move(onChanged), std::move(onSubmitted), shortestDelay, longestDelay);
    field->setObjectName(key);
    const bool phone = OmResponsive::isPhone(context);
    field->setFixedSize(phone ? 60 : 90, phone ? 40 : 50);
    return field;
}

// Selects the whole text when the field gains the focus, so typing replaces it.
class SelectAllOnFocus : public QObject
{
public:
    // The edit is the parent of the filter and deletes it along with itself, so m_edit stays valid
    // for the filter's life and the caller need not keep the pointer.
    explicit SelectAllOnFocus(QLineEdit* edit)
        : QObject(edit)
        , m_edit(edit)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter sees the event before the edit does, so a selection made right here could be
        // undone by the edit's own focus or mouse handling. The zero timer moves it to a later
        // pass of the event loop, and m_edit as context drops the call if the edit is destroyed
        // first.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_edit, &QLineEdit::selectAll);
        // The event is passed on, not swallowed, so the edit still handles its focus change.
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* m_edit;
};

} // namespace

// The accessor is reached through this-> because the parameter of the same name has already been
// moved into the base class.
TabPresenceDetection::TabPresenceDetection(Services services, QWidget* parent)
    : SceneConfigurationTab(std::move(services), parent)
    , m_hintPending(this->services().preferences->shouldShowPresenceDetectionMissingInputHint())
{
    setObjectName(QStringLiteral("TabPresenceDetection"));
    const auto& texts = ContextExtensions::l10n(this);
    m_active = new OmToggleSwitch(false, false, [this](bool on) { model().setMotionControlActive(on); });
    m_active->setObjectName(QStringLiteral("PresenceDetectionOnOffSwitch"));
    // The item numbers are a private code: 0 is fully automatic, 1 is half. refresh() maps the
    // mode back with the same numbers, so both places have to change together.
    m_mode = new OmDropdownButton<int>(0,
        [this](int choice) {
            model().setMotionControlAutomaticMode(
                choice == 0 ? domain::AutomaticMode::full : domain::AutomaticMode::half);
        },
        { { texts.scene_configuration_tab_presence_detection_fullyautomatic(), 0 },
            { texts.scene_configuration_tab_presence_detection_semiautomatic(), 1 } });
    m_mode->setObjectName(QStringLiteral("PresenceDetectionModeDropDown"));
    m_mode->setMinimumWidth(200);
    m_delay = minutesField(
        QStringLiteral("PresenceDetectionFollowUpTime"),
        [this](const QString& text) {
            // toInt() turns empty text into 0, which is below the shortest delay. Skipping it lets
            // the model keep its last number while the user retypes; delaySubmitted() settles a
            // field that stays empty.
            if (!text.isEmpty())
                model().setMotionControlShutOffDelayInMinutes(text.toInt());
        },
        [this](const QString& text) { delaySubmitted(text); }, this);
    m_delay->setText(QString::number(model().motionControlShutOffDelayInMinutes()));
    new SelectAllOnFocus(m_delay->lineEdit());

    auto* settings = new QWidget;
    auto* below = new QVBoxLayout(settings);
    below->setContentsMargins(0, 0, 0, 0);
    below->setSpacing(0);
    below->addWidget(new VSpace(8));
    below->addWidget(FormRows::row(QStringLiteral("PresenceDetectionFollowUpRow"), m_mode, nullptr));
    below->addWidget(new VSpace(12));
    below->addWidget(FormRows::row(QStringLiteral("PresenceDetectionFollowUpSubtitleRow"),
        FormRows::text(QStringLiteral("PresenceDetectionFollowUpSubtitleText"),
            texts.scene_configuration_tab_presence_detection_follow_up_time()),
        m_delay));
    below->addWidget(new VSpace(12));
    below->addWidget(new OmDivider);
    // This call also creates the background light's widgets, and placing them inside the settings
    // block lets m_settings switch them off together with mode and delay.
    below->addWidget(backgroundLight());
    m_settings = new EnabledArea(settings);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new VSpace(32));
    column->addWidget(FormRows::row(QStringLiteral("PresenceDetectionOnOffRow"),
        FormRows::text(
            QStringLiteral("PresenceDetectionOnOffText"), texts.simple_text_constant_presence_detection()),
        m_active));
    column->addWidget(m_settings);
    // The areas are nested: m_whole covers everything, m_settings all but the main switch. The
    // switch has to stay outside m_settings, or it could not be used to turn detection on again.
    m_whole = new EnabledArea(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_whole);
    layout->addStretch(1);
}

// Fills the six background light members that refresh() dereferences, so it has to run before the
// first refresh.
QWidget* TabPresenceDetection::backgroundLight()
{
    const auto& texts = ContextExtensions::l10n(this);
    m_baseLight = new OmToggleSwitch(false, false, [this](bool on) {
        model().setBaseLightActive(on);
        previewBackgroundLight();
    });
    m_baseLight->setObjectName(QStringLiteral("PresenceDetectionBasicLightingPercentSwitch"));
    OmLightParameterSlider::Settings slider;
    slider.min = domain::Brightness::minimumLevel;
    slider.max = domain::Brightness::maximumLevel;
    slider.brightness = model().baseLightLevel();
    slider.groupBusy = services().groupBusy;
    // The slider works with DALI numbers and the model with Brightness: daliValue() converts on
    // the way in, fromDali() on the way back.
    m_level = new OmLightParameterSlider(
        model().baseLightLevel().daliValue(),
        [this](int level) {
            model().setBaseLightLevel(domain::Brightness::fromDali(level));
            previewBackgroundLight();
        },
        slider);
    m_level->setObjectName(QStringLiteral("PresenceDetectionBasicLightingPercentSlider"));
    m_levelArea = new EnabledArea(m_level);
    m_followUpMode
        = new OmToggleSwitch(false, false, [this](bool on) { model().setBaseLightTimeDurationMode(on); });
    m_followUpMode->setObjectName(QStringLiteral("PresenceDetectionBasicLightingFollowUpTimeSwitch"));
    // No submit callback is passed here, unlike for the delay: emptying this field leaves the last
    // stored minutes in the model.
    m_followUp = minutesField(
        QStringLiteral("PresenceDetectionBasicLightingFollowUpTime"),
        [this](const QString& text) {
            if (!text.isEmpty())
                model().setBaseLightFollowUpTimeMinutes(text.toInt());
        },
        {}, this);
    m_followUp->setText(QString::number(model().baseLightFollowUpTimeMinutes()));
    m_followUpArea = new EnabledArea(m_followUp);

    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(FormRows::row(QStringLiteral("PresenceDetectionBasicLightingPercentSwitchRow"),
        FormRows::text(QStringLiteral("PresenceDetectionBasicLightingPercentText"),
            texts.scene_configuration_tab_presence_detection_baselight()),
        m_baseLight));
    column->addWidget(new VSpace(8));
    // The slider takes the row's whole width.
    auto* levelRow = new QWidget;
    levelRow->setObjectName(QStringLiteral("PresenceDetectionBasicLightingPercentDataRow"));
    auto* levelLine = new QHBoxLayout(levelRow);
    levelLine->setContentsMargins(0, 0, 0, 0);
    levelLine->addWidget(m_levelArea);
    column->addWidget(levelRow);
    column->addWidget(new VSpace(8));
    column->addWidget(FormRows::row(QStringLiteral("PresenceDetectionBasicLightingFollowUpTimeSwitchRow"),
        FormRows::text(QStringLiteral("PresenceDetectionBasicLightingFollowUpTimeText"),
            texts.scene_configuration_tab_presence_detection_follow_up_time()),
        m_followUpMode));
    column->addWidget(new VSpace(8));
    column->addWidget(FormRows::row(QStringLiteral("PresenceDetectionBasicLightingFollowUpTimeDataRow"),
        FormRows::text(QStringLiteral("PresenceDetectionBasicLightingFollowUpTimeText"),
            texts.scene_configuration_tab_presence_detection_time_minutes()),
        m_followUpArea));
    return block;
}

void TabPresenceDetection::refresh()
{
    const app::SceneConfiguration& edited = model();
    const bool possible = edited.hasPresenceDetection();
    const bool active = edited.motionControlActive();
    m_whole->setActive(possible);
    // Shows off whenever detection is not possible, even if the model says active.
    m_active->setValue(possible && active);
    m_settings->setActive(active);
    m_mode->setValue(edited.motionControlAutomaticMode() == domain::AutomaticMode::half ? 1 : 0);
    // The switch shows the stored flag combined with the main one: with the background light set
    // but detection off it reads off, although the model's flag is still true.
    m_baseLight->setValue(edited.baseLightActive() && active);
    // Needs no test of active, because this area lies inside m_settings, which already follows it.
    m_levelArea->setActive(edited.baseLightActive());
    m_level->setOwnerValue(edited.baseLightLevel().daliValue(), edited.baseLightLevel());
    m_followUpMode->setValue(edited.baseLightActive() && edited.baseLightTimeDurationMode() && active);
    // Two conditions act on the same field: the duration mode decides whether its area is active,
    // the background light whether its text can be edited. With the mode on and the light off, the
    // area is active but the field is read-only.
    m_followUpArea->setActive(edited.baseLightTimeDurationMode());
    m_followUp->lineEdit()->setReadOnly(!edited.baseLightActive());
}

void TabPresenceDetection::checkPart()
{
    services().cubit->checkIfPresenceDetectionIsPossible();
}

void TabPresenceDetection::react(const app::SceneConfigurationState& state)
{
    if (!state.is<app::SceneConfigurationState::PresenceDetectionNotPossible>() || !m_hintPending)
        return;
    // Has to be reset before the hint appears, so that the same state arriving again does not show
    // it twice.
    m_hintPending = false;
    const auto& texts = ContextExtensions::l10n(this);
    // Captured in place of this, which leaves the callback independent of the tab's lifetime.
    const auto preferences = services().preferences;
    showHint(texts.scene_configuration_tab_presence_detection_hint_missing_input_title(),
        texts.scene_configuration_tab_presence_detection_hint_missing_input_text(),
        [preferences] { return preferences->setShouldShowPresenceDetectionMissingInputHint(); });
}

void TabPresenceDetection::delaySubmitted(const QString& text)
{
    if (text.isEmpty()) {
        // A field left empty stands for the shortest delay and shows it.
        model().setMotionControlShutOffDelayInMinutes(shortestDelay);
        m_delay->setText(QString::number(shortestDelay));
        return;
    }
    // The change callback has normally stored the number by now. After typing 15 the model already
    // holds 15, and submitting writes nothing more.
    if (text.toInt() != model().motionControlShutOffDelayInMinutes())
        model().setMotionControlShutOffDelayInMinutes(text.toInt());
}

// Reads the level back from the model, so callers have to store their change first. Switched on,
// it previews the background level; switched off, it sends the scene's own brightness with the on
// state false.
void TabPresenceDetection::previewBackgroundLight()
{
    const app::SceneConfiguration& edited = model();
    const bool on = edited.baseLightActive();
    preview(domain::LightParameter(
        on ? edited.baseLightLevel() : edited.brightness(), std::nullopt, domain::OnState { on }));
}

} // namespace ui
