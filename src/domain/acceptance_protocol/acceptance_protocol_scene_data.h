#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_scene_group_data.h"

#include <QList>
#include <QString>

namespace domain {

// One scene and what it sets in each of its groups.
struct AcceptanceProtocolSceneData
{
    QString name {};
    bool isDefault = false;
    QList<AcceptanceProtocolSceneGroupData> groups {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolSceneData&, const AcceptanceProtocolSceneData&) = default;
};

} // namespace domain
