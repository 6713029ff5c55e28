#include "domain/light_management/logical_device/switch_function.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(SwitchFunction value)
{
    static constexpr std::array<QStringView, 5> names { u"inactive", u"switchOnly", u"touchDim",
        u"colorTouchDim", u"scene" };
    return enumText(u"SwitchFunction", names, value);
}

bool isSceneSwitchFunction(SwitchFunction function)
{
    return function == SwitchFunction::scene;
}

FeatureSet toRequiredFeatures(SwitchFunction function)
{
    switch (function) {
    case SwitchFunction::switchOnly:
        return { DeviceFeature::onoff };
    case SwitchFunction::touchDim:
        return { DeviceFeature::dimmable };
    case SwitchFunction::colorTouchDim:
        return { DeviceFeature::wwcw };
    case SwitchFunction::inactive:
    case SwitchFunction::scene:
        break;
    }
    return {};
}

} // namespace domain
