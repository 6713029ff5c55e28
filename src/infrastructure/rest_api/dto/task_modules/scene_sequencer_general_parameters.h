#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/eventing.h"

namespace dto {

// A schedule's events; unlike the other sequencers a scene sequencer must bring them.
struct SceneSequencerGeneralParameters
{
    Eventing eventing {};

    static constexpr std::string_view recordName = "SceneSequencerGeneralParameters";
    static auto fields()
    {
        return std::tuple { required("eventing", &SceneSequencerGeneralParameters::eventing) };
    }
};

} // namespace dto
