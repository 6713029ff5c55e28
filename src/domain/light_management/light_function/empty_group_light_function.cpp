/*
 * Supplies the text form and hash of a light function that requires no device feature.
 */
#include "domain/light_management/light_function/empty_group_light_function.h"

#include "foundation/text/text_form.h"

namespace domain {

FeatureSet EmptyGroupLightFunction::requiredFeatures()
{
    return {};
}

QString EmptyGroupLightFunction::toString() const
{
    return foundation::TextForm(QStringLiteral("EmptyGroupLightFunction")).toString();
}

size_t qHash(const EmptyGroupLightFunction&, size_t seed)
{
    // The instance is ignored, so any two give the same hash for the same seed.
    return ::qHash(static_cast<int>(EmptyGroupLightFunction::type), seed);
}

} // namespace domain
