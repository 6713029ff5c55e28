#pragma once

#include <QString>

#include <optional>

namespace infra {

// What the batch update writes of one group: only the values the group supports and that are to be
// written are set.
struct GroupLightParameters
{
    QString groupId {};
    std::optional<bool> onState {};
    // DALI arc level.
    std::optional<int> brightness {};
    // Kelvin.
    std::optional<int> colorTemperature {};
};

} // namespace infra
