#pragma once

namespace domain {

// The kinds of nodes of the building structure.
enum class StructureType { building, floor, room, devicePosition };

} // namespace domain
