/*
 * Shows a bottom sheet that switches a light group on or off and sets its brightness and, where
 * supported, its colour temperature. The start values are copied from the group once, and the
 * header and sliders are built from them. Each user change updates the sheet's own values and then
 * goes through apply(), which sends one ChangeGroupParameter event. The stream of groups flows
 * back only as a busy flag for the sliders.
 */
#include "presentation/quorvane_session/dashboard_page/bottom_sheets/light_control_bottom_sheet.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_parameters_bloc.h"
#include "application/light_management/utils/brightness_type/brightness_type_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_fade_effect.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"
#include "presentation/utils/styles/om_opacity.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/om_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

// Slider limits: brightness as DALI values, colour temperature in kelvin. The coolest light has
// the larger number, so warmest is the lower bound wherever a range is needed.
constexpr int minimumBrightness = 85;
constexpr int maximumBrightness = 254;
constexpr int coolest = 6500;
constexpr int warmest = 2700;

// The layout is part of the contract: buildHeader() casts it to QVBoxLayout and buildContent()
// adds to it, so a box without one would break both.
QWidget* emptyBox()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    return box;
}

QWidget* verticalDivider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    return line;
}

} // namespace

// The base class wants both boxes in its constructor, before any member of this class exists. So
// they are created here, handed to the base by the second constructor and filled afterwards.
LightControlBottomSheet::LightControlBottomSheet(
    domain::Group group, Holders holders, QSizeF window, QWidget* parent)
    : LightControlBottomSheet(
        std::move(group), std::move(holders), window, Boxes { emptyBox(), emptyBox() }, parent)
{
}

LightControlBottomSheet::LightControlBottomSheet(
    domain::Group group, Holders holders, QSizeF window, Boxes boxes, QWidget* parent)
    : OmBottomSheet(
        boxes.content, boxes.header, OmResponsive::bottomSheetHeightForLightControl(window), parent)
    , m_group(std::move(group))
    , m_holders(std::move(holders))
{
    setObjectName(QStringLiteral("LightControlBottomSheet"));
    // The order matters: the build steps read the values taken here, and showOnState() needs the
    // sliders made by buildContent(). followGroups() runs once directly, so a change already in
    // progress counts from the start.
    takeInitialValues();
    buildHeader(boxes.header);
    buildContent(boxes.content, OmResponsive::isPhone(window));
    showOnState();
    followGroups();
    m_groupStates = m_holders.groups->stream().listen([this](const app::GetGroupsState&) { followGroups(); });
}

LightControlBottomSheet::~LightControlBottomSheet()
{
    // Drops the subscription before the members go, since its listener calls followGroups(), which
    // reads m_group and m_holders.
    m_groupStates = {};
}

QCoro::Task<> LightControlBottomSheet::show(QPointer<QWidget> context, domain::Group group, Holders holders)
{
    // The context is a QPointer, so a widget destroyed before this runs is noticed and no sheet is
    // created.
    if (!context)
        co_return;
    auto* sheet = new LightControlBottomSheet(
        std::move(group), std::move(holders), OmResponsive::screenSize(context));
    co_await OmBottomSheet::showModal(sheet, context);
}

// The group as it was when the sheet opened; later changes of it do not reach the open sheet.
void LightControlBottomSheet::takeInitialValues()
{
    const domain::FeatureSet& features = m_group.supportedFeatures();
    const domain::LightParameter& parameter = m_group.lightParameter();
    m_supportsBrightness = features.supports(domain::DeviceFeature::dimmable);
    m_supportsColorTemperature = features.supports(domain::DeviceFeature::wwcw);
    // Without a stored on state m_onState keeps its default, and switched() refuses the switch.
    m_hasOnState = parameter.onState().has_value();
    if (m_hasOnState)
        m_onState = *parameter.onState();
    if (m_supportsBrightness)
        m_brightness = parameter.combinedBrightness();
    // The slider shows combinedBrightness(), but only a brightness() value counts as set. A group
    // without one can therefore show a brightness that apply() leaves out until the slider is
    // moved.
    m_brightnessSet = parameter.brightness().has_value();
    if (m_supportsColorTemperature && parameter.colorTemperature()) {
        // A stored value outside the slider's range moves to the nearest end: 7000 becomes 6500
        // and 2000 becomes 2700. It counts as set, so the next apply() sends the clamped value.
        m_colorTemperature.value = std::clamp(parameter.colorTemperature()->value, warmest, coolest);
        m_colorTemperatureSet = true;
    }
}

void LightControlBottomSheet::buildHeader(QWidget* box)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* name = new OmLabel(m_group.name().text(), OmTextExtension::sheetHeaderText);
    name->setObjectName(QStringLiteral("LightControlGroupName"));
    row->addWidget(name, 1);
    m_switch = new OmToggleSwitch(m_onState.on, false, [this](bool on) { switched(on); });
    m_switch->setObjectName(QStringLiteral("BottomSheetOnOffToggleSwitch"));
    row->addWidget(m_switch);
    // addLayout() belongs to the box layouts and not to QLayout, hence the cast; it holds because
    // the box comes from emptyBox().
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
}

void LightControlBottomSheet::buildContent(QWidget* box, bool phone)
{
    m_sliders = new QWidget;
    // Phones stack the sliders, wider screens put them side by side. The casts give both branches
    // of the condition one common type.
    QBoxLayout* sliders = phone ? static_cast<QBoxLayout*>(new QVBoxLayout(m_sliders))
                                : static_cast<QBoxLayout*>(new QHBoxLayout(m_sliders));
    sliders->setContentsMargins(0, 0, 0, 0);
    OmLightParameterSlider::Settings brightness;
    brightness.min = minimumBrightness;
    brightness.max = maximumBrightness;
    brightness.isEnabled = m_supportsBrightness;
    brightness.brightness = m_brightness;
    brightness.groupBusy = m_groupBusy;
    // This slider is built even for a group that cannot be dimmed; it is then disabled and stands
    // at 85. The temperature slider below is left out entirely if unsupported.
    auto* brightnessSlider = new OmLightParameterSlider(
        m_supportsBrightness ? m_brightness.daliValue() : minimumBrightness,
        [this](int value) { brightnessChanged(value); }, brightness);
    brightnessSlider->setObjectName(QStringLiteral("lightControlBrightnessSlider"));
    if (phone)
        brightnessSlider->setFixedHeight(100);
    sliders->addWidget(brightnessSlider, 1);
    if (m_supportsColorTemperature) {
        if (!phone)
            sliders->addWidget(verticalDivider());
        OmLightParameterSlider::Settings temperature;
        temperature.min = warmest;
        temperature.max = coolest;
        temperature.step = 50;
        temperature.gradient = true;
        // The same object as in the brightness settings, so one setValue() in followGroups()
        // serves both sliders.
        temperature.groupBusy = m_groupBusy;
        auto* temperatureSlider = new OmLightParameterSlider(
            m_colorTemperature.value, [this](int value) { colorTemperatureChanged(value); }, temperature);
        temperatureSlider->setObjectName(QStringLiteral("lightControlColorTemperatureSlider"));
        if (phone)
            temperatureSlider->setFixedHeight(100);
        sliders->addWidget(temperatureSlider, 1);
    }
    box->layout()->addWidget(m_sliders);
}

// While the group is off the sliders are dimmed and take no input.
void LightControlBottomSheet::showOnState()
{
    // The effect is created on the first call and reused afterwards; the widget owns it once it is
    // set.
    auto* fade = qobject_cast<OmFadeEffect*>(m_sliders->graphicsEffect());
    if (!fade) {
        fade = new OmFadeEffect(m_sliders);
        m_sliders->setGraphicsEffect(fade);
    }
    fade->setOpacity(opacityOf(m_onState.on ? OmOpacity::active : OmOpacity::inactive));
    m_sliders->setEnabled(m_onState.on);
}

void LightControlBottomSheet::switched(bool on)
{
    if (!m_hasOnState) {
        // The user has already moved the switch, so it is put back to the unchanged value, and
        // nothing is sent.
        m_switch->setValue(m_onState.on);
        return;
    }
    m_onState.on = on;
    showOnState();
    apply();
}

void LightControlBottomSheet::brightnessChanged(int value)
{
    m_brightness = domain::Brightness::fromDali(value);
    // From here on apply() includes the brightness, also when only the switch or the colour
    // temperature changes later.
    m_brightnessSet = true;
    apply();
}

void LightControlBottomSheet::colorTemperatureChanged(int value)
{
    m_colorTemperature = m_colorTemperature.copyWith(value);
    m_colorTemperatureSet = true;
    apply();
}

// The start values 85 and 2700 K stand in for what the group has not stored: they are never written.
void LightControlBottomSheet::apply()
{
    // Values that are not set travel as nullopt. If only the brightness was moved to 120, for
    // example, the parameter holds that brightness, no colour temperature and the current on
    // state.
    const domain::LightParameter parameter(m_brightnessSet ? std::optional(m_brightness) : std::nullopt,
        m_colorTemperatureSet ? std::optional(m_colorTemperature) : std::nullopt, m_onState);
    // The group in the event carries just the on state; brightness and colour temperature go
    // separately in parameter.
    const domain::Group switched
        = m_group.setLightParameter(domain::LightParameter(std::nullopt, std::nullopt, m_onState));
    m_holders.groupParameters->add(app::ChangeGroupParameter { { switched }, parameter, true });
}

// The sliders wait while a change of this group runs.
void LightControlBottomSheet::followGroups()
{
    // Stays false if the group is not in the list, so the sliders are not kept waiting for a group
    // that has disappeared. Rows without a group are skipped.
    bool updating = false;
    for (const app::GroupState& row : m_holders.groups->state().groupStates) {
        if (row.group && row.group->id() == m_group.id())
            updating = row.isUpdating;
    }
    m_groupBusy->setValue(updating);
}

} // namespace ui
