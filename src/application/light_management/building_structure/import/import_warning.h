#pragma once

#include <QString>

namespace app {

// What the user is told about a light plan that was read but may not be what they meant.
enum class ImportWarning { noRoomsFound };

// "ImportWarning.noRoomsFound".
QString toText(ImportWarning warning);

} // namespace app
