/*
 * Supplies the feature needs, text form and hash of a light function without settings.
 */
#include "domain/light_management/light_function/automatic_color_temperature.h"

#include "foundation/text/text_form.h"

namespace domain {

FeatureSet AutomaticColorTemperature::requiredFeatures()
{
    return { DeviceFeature::wwcw };
}

QString AutomaticColorTemperature::toString() const
{
    return foundation::TextForm(QStringLiteral("AutomaticColorTemperature")).toString();
}

size_t qHash(const AutomaticColorTemperature&, size_t seed)
{
    // There is no field to hash, so the type stands in and all instances hash alike.
    return ::qHash(static_cast<int>(AutomaticColorTemperature::type), seed);
}

} // namespace domain
