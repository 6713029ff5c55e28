#pragma once

#include "infrastructure/rest_api/dto/record/json.h"

namespace infra {

// The settings a new HCL curve (a colour sequencer running over the day) starts with.
class HclDefaultCurve
{
public:
    // The body of the colour sequencer, without the asset's own "id" and "name".
    dto::Json asJson() const;
};

} // namespace infra
