#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/eventing.h"

namespace dto {

// A boolean sequencer's schedule; the default eventing when the controller sends none.
struct BooleanSequencerGeneralParameters
{
    Eventing eventing {};

    static constexpr std::string_view recordName = "BooleanSequencerGeneralParameters";
    static auto fields()
    {
        return std::tuple { defaulted("eventing", &BooleanSequencerGeneralParameters::eventing) };
    }
};

} // namespace dto
