#include "domain/acceptance_protocol/acceptance_protocol_scene_group_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolSceneGroupData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolSceneGroupData"))
        .field(QStringLiteral("groupName"), groupName)
        .field(QStringLiteral("motionControlSetting"), motionControlSetting)
        .field(QStringLiteral("shutOffDelay"), shutOffDelay)
        .field(QStringLiteral("baseLightLevel"), baseLightLevel)
        .field(QStringLiteral("followUpTime"), followUpTime)
        .field(QStringLiteral("dimSetting"), dimSetting)
        .field(QStringLiteral("dimValue"), dimValue)
        .field(QStringLiteral("colorTemperatureSetting"), colorTemperatureSetting)
        .field(QStringLiteral("sequencerName"), sequencerName)
        .field(QStringLiteral("colorTemperature"), colorTemperature)
        .toString();
}

} // namespace domain
