#pragma once

#include <QStringView>

namespace domain {

// The id of a group or scene that is not stored on the controller yet, or of a placeholder.
inline constexpr QStringView emptyId = u"emptyId";

} // namespace domain
