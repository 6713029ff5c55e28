#include "domain/light_management/light_function/fixed_brightness.h"

#include "foundation/text/text_form.h"

namespace domain {

FeatureSet FixedBrightness::requiredFeatures()
{
    return { DeviceFeature::dimmable };
}

QString FixedBrightness::toString() const
{
    return foundation::TextForm(QStringLiteral("FixedBrightness"))
        .field(QStringLiteral("brightness"), brightness)
        .toString();
}

size_t qHash(const FixedBrightness& function, size_t seed)
{
    return qHashMulti(seed, function.brightness);
}

} // namespace domain
