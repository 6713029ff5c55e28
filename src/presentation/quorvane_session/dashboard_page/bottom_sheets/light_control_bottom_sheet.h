#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/light_parameter/brightness.h"
#include "domain/light_management/light_parameter/color_temperature.h"
#include "domain/light_management/light_parameter/on_state.h"
#include "foundation/state/value_notifier.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/om_widgets/om_bottom_sheet.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSizeF>

#include <memory>

namespace app {
class BrightnessTypeCubit;
class GetGroupsCubit;
class GroupParametersBloc;
} // namespace app

namespace ui {

class OmLightParameterSlider;
class OmToggleSwitch;

// Switches and dims one group directly: every change is written at once. What the group has not stored is
// written only once the user set it, so opening the sheet and switching never sends made-up values.
class LightControlBottomSheet : public OmBottomSheet
{
    Q_OBJECT

public:
    struct Holders
    {
        std::shared_ptr<app::GroupParametersBloc> groupParameters;
        std::shared_ptr<app::GetGroupsCubit> groups;
        std::shared_ptr<app::BrightnessTypeCubit> brightnessType;
    };

    // Laid out for a window of `window`'s size.
    LightControlBottomSheet(domain::Group group, Holders holders, QSizeF window, QWidget* parent = nullptr);
    ~LightControlBottomSheet() override;

    // Opens the sheet along the bottom of the context's window and ends when it was closed.
    static QCoro::Task<> show(QPointer<QWidget> context, domain::Group group, Holders holders);

    bool isOn() const { return m_onState.on; }
    int brightness() const { return m_brightness.daliValue(); }
    int colorTemperature() const { return m_colorTemperature.value; }

private:
    struct Boxes
    {
        QWidget* header;
        QWidget* content;
    };
    LightControlBottomSheet(
        domain::Group group, Holders holders, QSizeF window, Boxes boxes, QWidget* parent);
    void takeInitialValues();
    void buildHeader(QWidget* box);
    void buildContent(QWidget* box, bool phone);
    void showOnState();
    void switched(bool on);
    void brightnessChanged(int value);
    void colorTemperatureChanged(int value);
    void apply();
    void followGroups();

    domain::Group m_group;
    Holders m_holders;
    OmToggleSwitch* m_switch = nullptr;
    QWidget* m_sliders = nullptr;
    domain::Brightness m_brightness = domain::Brightness::fromDali(85);
    domain::ColorTemperature m_colorTemperature { 2700, 6500, 2700 };
    domain::OnState m_onState { false };
    bool m_hasOnState = false;
    bool m_supportsBrightness = false;
    bool m_supportsColorTemperature = false;
    // Whether the value is the group's own (stored, or set by the user here), and may be written.
    bool m_brightnessSet = false;
    bool m_colorTemperatureSet = false;
    std::shared_ptr<foundation::ValueNotifier<bool>> m_groupBusy
        = std::make_shared<foundation::ValueNotifier<bool>>(false);
    foundation::StreamSubscription m_groupStates;
};

} // namespace ui
