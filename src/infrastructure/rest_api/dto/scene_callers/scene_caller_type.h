/*
 * Gives each caller kind its spellings. The unknownType enumerator has an entry of its own and is
 * also the value a caller keeps when its "type" key is absent or null.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/enum_table.h"

namespace dto {

enum class SceneCallerType { switchcaller, sensorcaller, appcaller, unknownType };

} // namespace dto

template <> struct dto::EnumTable<dto::SceneCallerType>
{
    static constexpr std::string_view name = "SceneCallerType";
    static constexpr std::array entries {
        EnumEntry { SceneCallerType::switchcaller, "switchcaller", "switchcaller" },
        EnumEntry { SceneCallerType::sensorcaller, "sensorcaller", "sensorcaller" },
        EnumEntry { SceneCallerType::appcaller, "appcaller", "appcaller" },
        EnumEntry { SceneCallerType::unknownType, "unknownType", "unknownType" },
    };
};
