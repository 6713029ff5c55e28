#pragma once

#include <QString>

namespace app {

// What a naming dialog of the structure editor names.
enum class StructureEntityType { building, floor, room };

// "StructureEntityType.floor" and so on.
QString toText(StructureEntityType type);

} // namespace app
