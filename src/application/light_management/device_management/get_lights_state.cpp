#include "application/light_management/device_management/get_lights_state.h"

#include "foundation/text/text_form.h"

namespace app {

qsizetype GetLightsLoaded::allLightsCount() const
{
    return allNonEmergencyLightsCount() + static_cast<qsizetype>(emergencyLights.size());
}

qsizetype GetLightsLoaded::allNonEmergencyLightsCount() const
{
    return static_cast<qsizetype>(tunableWhiteLights.size() + dimmableLights.size() + onOffLights.size());
}

QString GetLightsLoaded::toString() const
{
    return foundation::TextForm(QStringLiteral("GetLightsState.loaded"))
        .field(QStringLiteral("tunableWhiteLights"), tunableWhiteLights)
        .field(QStringLiteral("dimmableLights"), dimmableLights)
        .field(QStringLiteral("onOffLights"), onOffLights)
        .field(QStringLiteral("emergencyLights"), emergencyLights)
        .toString();
}

QString GetLightsFailure::toString() const
{
    return foundation::TextForm(QStringLiteral("GetLightsState.failure"))
        .field(QStringLiteral("error"), error)
        .toString();
}

} // namespace app
