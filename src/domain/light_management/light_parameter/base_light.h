#pragma once

#include "domain/light_management/light_parameter/brightness.h"
#include "domain/light_management/light_parameter/follow_up_time.h"
#include "domain/light_management/light_parameter/on_state.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// The background light that presence detection keeps, with its delay ("follow-up") time.
struct BaseLight
{
    OnState onState {};
    Brightness brightness = Brightness::fromDali(Brightness::minimumLevel);
    OnState followUpOnState {};
    FollowUpTime followUpTime {};

    QString toString() const;

    friend bool operator==(const BaseLight&, const BaseLight&) = default;
    friend size_t qHash(const BaseLight& light, size_t seed = 0)
    {
        return qHashMulti(seed, light.onState, light.brightness, light.followUpOnState, light.followUpTime);
    }
};

} // namespace domain
