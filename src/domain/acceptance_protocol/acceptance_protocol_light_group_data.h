#pragma once

#include <QString>

namespace domain {

// One light group and how many lights it has.
struct AcceptanceProtocolLightGroupData
{
    QString name {};
    int lightCount = 0;

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolLightGroupData&, const AcceptanceProtocolLightGroupData&)
        = default;
};

} // namespace domain
