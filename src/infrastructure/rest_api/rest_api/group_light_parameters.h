#pragma once

#include "domain/light_management/light_parameter/light_parameter.h"

#include <QString>

namespace infra {

// What the batch update writes of one group: its light parameter holds only the values the group supports
// and that are to be written.
struct GroupLightParameters
{
    QString groupId {};
    domain::LightParameter lightParameter {};
};

} // namespace infra
