#pragma once

#include <QString>

namespace domain {

// The kinds of nodes of the building structure.
enum class StructureType { building, floor, room, devicePosition };

// "StructureType.room" and so on.
QString toText(StructureType type);

} // namespace domain
