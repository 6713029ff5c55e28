#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// What a scene stored in a group does to its on/off state.
struct OnOffSceneMemory
{
    bool on = false;

    static constexpr std::string_view recordName = "OnOffSceneMemory";
    static auto fields() { return std::tuple { required("on", &OnOffSceneMemory::on) }; }
};

} // namespace dto
