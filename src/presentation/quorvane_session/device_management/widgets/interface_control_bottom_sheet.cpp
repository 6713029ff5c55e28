/*
 * Keeps a local copy of a line's brightness and on state, changes it through a slider and a
 * switch, and sends each change to the management bloc as an UpdateLightParameter event. Nothing
 * flows back from the bloc into the sheet. Which of the two areas takes input is derived from the
 * local copy by refresh, so refresh has to run after each change of the on state.
 */
#include "presentation/quorvane_session/device_management/widgets/interface_control_bottom_sheet.h"

#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>

namespace ui {
namespace {

// The base constructor wants its content before this class has any members, so it gets an empty
// holder, named so that the constructor can find it again and have build fill it.
QWidget* newHolder()
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("InterfaceControlContent"));
    return holder;
}

} // namespace

// The parameter is moved into m_deviceInterface, so brightness and on state are read from the
// member. That works because m_deviceInterface is declared before them and is therefore
// initialised first.
InterfaceControlBottomSheet::InterfaceControlBottomSheet(domain::DeviceInterface deviceInterface,
    std::shared_ptr<app::DeviceInterfaceManagementBloc> management, QWidget* context)
    : OmBottomSheet(newHolder(), nullptr,
        OmResponsive::bottomSheetHeightForLightControl(OmResponsive::screenSize(context)))
    , m_deviceInterface(std::move(deviceInterface))
    , m_management(std::move(management))
    , m_brightness(m_deviceInterface.interfaceLightParameter().brightness())
    , m_onState(m_deviceInterface.interfaceLightParameter().onState())
{
    setObjectName(QStringLiteral("InterfaceControlBottomSheet"));
    // The lookup needs the holder to be a descendant of the sheet by now; the name must match the
    // one set in newHolder.
    build(findChild<QWidget*>(QStringLiteral("InterfaceControlContent")));
    refresh();
}

QCoro::Task<> InterfaceControlBottomSheet::open(QWidget* context, domain::DeviceInterface deviceInterface,
    std::shared_ptr<app::DeviceInterfaceManagementBloc> management)
{
    auto* sheet = new InterfaceControlBottomSheet(std::move(deviceInterface), std::move(management), context);
    co_await showModal(sheet, context);
}

void InterfaceControlBottomSheet::build(QWidget* holder)
{
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    OmLightParameterSlider::Settings settings;
    settings.min = domain::Brightness::minimumLevel;
    settings.max = domain::Brightness::maximumLevel;
    settings.step = 1;
    settings.isEnabled = m_brightness.has_value();
    settings.brightness = m_brightness;
    // Without a known brightness the slider is made disabled at 0. It stays so for the sheet's
    // lifetime, because brightnessChanged never turns an unknown brightness into a known one.
    m_slider = new OmLightParameterSlider(
        m_brightness ? m_brightness->daliValue() : 0, [this](int value) { brightnessChanged(value); },
        settings);
    m_slider->setObjectName(QStringLiteral("lightControlBrightnessSlider"));
    m_brightnessArea = new OmShimmer(m_slider);
    row->addWidget(m_brightnessArea, 5);
    row->addWidget(new OmDivider(Qt::Vertical));
    // An unknown on state is drawn as off; refresh then makes the switch inert, so that it can't
    // be taken for a known off.
    m_switch = new OmToggleSwitch(m_onState && m_onState->on, false, [this](bool on) { switchTurned(on); });
    m_switch->setObjectName(QStringLiteral("deviceInterfaceControlToggleButton"));
    m_switchArea = new OmShimmer(m_switch);
    auto* switchBox = new QWidget;
    auto* centred = new QHBoxLayout(switchBox);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(m_switchArea, 0, Qt::AlignCenter);
    row->addWidget(switchBox, 1);
}

bool InterfaceControlBottomSheet::isBrightnessUsable() const
{
    return m_brightness && m_onState && m_onState->on;
}

void InterfaceControlBottomSheet::brightnessChanged(int value)
{
    // Keeps an unknown brightness unknown: a value from the slider is then neither stored nor
    // sent.
    if (!m_brightness)
        return;
    m_brightness = domain::Brightness::fromDali(value);
    // A new brightness is sent together with on, in line with the slider being usable only while
    // the line is on.
    m_management->add(app::UpdateLightParameter { m_deviceInterface,
        m_deviceInterface.interfaceLightParameter().copyWith(
            m_brightness, std::nullopt, domain::OnState { true }) });
}

void InterfaceControlBottomSheet::switchTurned(bool on)
{
    // Set before refresh, which reads it. The brightness is left alone: at level 120, turning off
    // makes the slider area inert but keeps 120, and turning on makes it usable again.
    m_onState = domain::OnState { on };
    m_switch->setValue(on);
    refresh();
    m_management->add(app::UpdateLightParameter { m_deviceInterface,
        m_deviceInterface.interfaceLightParameter().copyWith(std::nullopt, std::nullopt, m_onState) });
}

void InterfaceControlBottomSheet::refresh()
{
    // Inert parts are drawn at the inactive opacity and take no input, as a loading control does.
    m_brightnessArea->setLoading(!isBrightnessUsable());
    // Once known, the on state is never emptied again, so a switch that starts usable stays
    // usable.
    m_switchArea->setLoading(!isSwitchUsable());
}

} // namespace ui
