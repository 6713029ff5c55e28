#include "domain/light_management/light_function/on_off_function.h"

#include "foundation/text/text_form.h"

namespace domain {

FeatureSet OnOffFunction::requiredFeatures()
{
    return { DeviceFeature::onoff };
}

QString OnOffFunction::toString() const
{
    return foundation::TextForm(QStringLiteral("OnOffFunction")).field(QStringLiteral("on"), on).toString();
}

size_t qHash(const OnOffFunction& function, size_t seed)
{
    return qHashMulti(seed, function.on);
}

} // namespace domain
