#pragma once

#include "infrastructure/rest_api/dto/lights/light_list.h"

#include <QHash>
#include <QString>

#include <optional>

namespace infra {

// The broadcast light of each line, found in one pass over a light list and kept while that list is the one
// read: each line looks its own up instead of walking the thousands of lights of a large installation, also
// when the lines are read one at a time.
class BroadcastLights
{
public:
    std::optional<QString> of(const dto::LightList& lights, const QString& lineId);

private:
    std::optional<dto::LightList> m_indexed;
    QHash<QString, QString> m_ids;
};

} // namespace infra
