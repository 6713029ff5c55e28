#include "domain/light_management/light_function/presence_detection.h"

#include "foundation/text/text_form.h"

namespace domain {

FeatureSet PresenceDetection::requiredFeatures()
{
    return { DeviceFeature::onoff, DeviceFeature::motionSensing };
}

QString PresenceDetection::toString() const
{
    return foundation::TextForm(QStringLiteral("PresenceDetection"))
        .field(QStringLiteral("active"), active)
        .field(QStringLiteral("shutOffDelay"), shutOffDelay)
        .field(QStringLiteral("motionControlAutomaticMode"), motionControlAutomaticMode)
        .field(QStringLiteral("baseLight"), baseLight)
        .toString();
}

size_t qHash(const PresenceDetection& function, size_t seed)
{
    return qHashMulti(seed, function.active, function.shutOffDelay,
        static_cast<int>(function.motionControlAutomaticMode), function.baseLight);
}

} // namespace domain
