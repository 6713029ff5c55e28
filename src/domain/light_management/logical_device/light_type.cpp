/*
 * Maps light types to their text and to device features, and reads a type from text. The reader
 * expects lower-case words, so it does not undo toText: "onOffLight" comes back as unknownLight.
 */
#include "domain/light_management/logical_device/light_type.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(LightType value)
{
    static constexpr std::array<QStringView, 5> names { u"onOffLight", u"dimmableLight", u"tunableWhiteLight",
        u"emergencyLight", u"unknownLight" };
    return enumText(u"LightType", names, value);
}

FeatureSet toDeviceFeatures(LightType type)
{
    switch (type) {
    case LightType::onOffLight:
        return { DeviceFeature::onoff };
    case LightType::dimmableLight:
        return { DeviceFeature::onoff, DeviceFeature::dimmable };
    case LightType::tunableWhiteLight:
        return { DeviceFeature::onoff, DeviceFeature::dimmable, DeviceFeature::wwcw };
    case LightType::emergencyLight:
        return { DeviceFeature::onoff, DeviceFeature::emergency };
    case LightType::unknownLight:
        break;
    }
    // An unknown light gets no features, not even onoff.
    return {};
}

LightType lightTypeFromText(const QString& text)
{
    if (text == u"onofflight")
        return LightType::onOffLight;
    if (text == u"dimmablelight")
        return LightType::dimmableLight;
    // Two texts lead to the same type, so the type no longer tells which one was read.
    if (text == u"wwcwlight" || text == u"dt8light")
        return LightType::tunableWhiteLight;
    if (text == u"emergencylight")
        return LightType::emergencyLight;
    // Unrecognised text, empty or differently cased text included, ends here instead of failing.
    return LightType::unknownLight;
}

} // namespace domain
