#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/eventing.h"

namespace dto {

// A colour sequencer's schedule; the default eventing when the controller sends none.
struct ColorSequencerGeneralParameters
{
    Eventing eventing {};

    static constexpr std::string_view recordName = "ColorSequencerGeneralParameters";
    static auto fields()
    {
        return std::tuple { defaulted("eventing", &ColorSequencerGeneralParameters::eventing) };
    }
};

} // namespace dto
