#include "domain/light_management/light_function/fixed_color_temperature.h"

#include "foundation/text/text_form.h"

namespace domain {

FeatureSet FixedColorTemperature::requiredFeatures()
{
    return { DeviceFeature::wwcw };
}

QString FixedColorTemperature::toString() const
{
    return foundation::TextForm(QStringLiteral("FixedColorTemperature"))
        .field(QStringLiteral("colorTemperature"), colorTemperature)
        .field(QStringLiteral("hue"), hue)
        .field(QStringLiteral("saturation"), saturation)
        .toString();
}

size_t qHash(const FixedColorTemperature& function, size_t seed)
{
    return qHashMulti(seed, function.colorTemperature, function.hue, function.saturation);
}

} // namespace domain
