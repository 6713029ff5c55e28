/*
 * Supplies the feature needs, text form and hash of the daylight-dependent brightness function.
 */
#include "domain/light_management/light_function/automatic_brightness.h"

#include "foundation/text/text_form.h"

namespace domain {

FeatureSet AutomaticBrightness::requiredFeatures()
{
    // Both features are listed: one for setting the level, one for measuring the light.
    return { DeviceFeature::dimmable, DeviceFeature::lightSensing };
}

QString AutomaticBrightness::toString() const
{
    return foundation::TextForm(QStringLiteral("AutomaticBrightness"))
        .field(QStringLiteral("nominalValue"), nominalValue)
        .field(QStringLiteral("brightness"), brightness)
        .field(QStringLiteral("shutOffDelay"), shutOffDelay)
        .toString();
}

size_t qHash(const AutomaticBrightness& function, size_t seed)
{
    // Covers the same three fields as the defaulted equality, so equal functions hash alike; a new
    // field belongs here too.
    return qHashMulti(seed, function.nominalValue, function.brightness, function.shutOffDelay);
}

} // namespace domain
