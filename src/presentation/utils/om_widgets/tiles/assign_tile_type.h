#pragma once

namespace ui {

// What an assignment tile stands for: a group counts its luminaires, a scene its groups.
enum class AssignTileType { group, scene };

} // namespace ui
