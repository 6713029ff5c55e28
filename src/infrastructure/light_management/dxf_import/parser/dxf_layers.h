#pragma once

#include <string_view>

namespace infra::dxf_layers {

// An entity is on one of these layers when its layer name starts with the prefix (exact case).
inline constexpr std::string_view room = "om_QPL_Room";
inline constexpr std::string_view luminaire = "om_QPL_Luminaire";
inline constexpr std::string_view sensor = "om_QPL_Sensor";

} // namespace infra::dxf_layers
