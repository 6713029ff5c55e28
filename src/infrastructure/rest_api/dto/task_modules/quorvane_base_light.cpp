#include "infrastructure/rest_api/dto/task_modules/quorvane_base_light.h"

#include <algorithm>

namespace dto {
namespace {

qint64 boundedMinutes(qint64 minutes)
{
    return std::clamp<qint64>(minutes, domain::FollowUpTime::minimum, domain::FollowUpTime::maximum);
}

} // namespace

domain::BaseLight QuorvaneBaseLight::toBaseLight() const
{
    // No follow-up time on the controller: the editors start from the default of 600 s.
    const qint64 seconds = followUpTimeSeconds > 0 ? followUpTimeSeconds : 600;
    // Whole minutes rounded up: 30 s must not become 0 minutes, which would be written back as "off".
    const qint64 minutes = boundedMinutes(seconds / 60 + (seconds % 60 != 0 ? 1 : 0));
    const qint64 daliLevel
        = std::clamp<qint64>(level, domain::Brightness::minimumLevel, domain::Brightness::maximumLevel);
    return domain::BaseLight {
        .onState = domain::OnState { .on = level > 0 },
        .brightness = domain::Brightness::fromDali(int(daliLevel)),
        .followUpOnState = domain::OnState { .on = followUpTimeSeconds > 0 },
        .followUpTime = domain::FollowUpTime { .minutes = int(minutes) },
    };
}

QuorvaneBaseLight QuorvaneBaseLight::fromBaseLight(const domain::BaseLight& baseLight)
{
    const bool followUp = baseLight.onState.on && baseLight.followUpOnState.on;
    return QuorvaneBaseLight {
        .followUpTimeSeconds = followUp ? boundedMinutes(baseLight.followUpTime.minutes) * 60 : 0,
        .level = baseLight.onState.on ? baseLight.brightness.daliValue() : 0,
    };
}

} // namespace dto
