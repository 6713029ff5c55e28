/*
 * Turns the stored int of a colour mark into its ARGB number.
 */
#include "domain/light_management/group/group_color.h"

#include "domain/light_management/group/group.h"

namespace domain {

qint64 argbOfGroupColor(int color)
{
    // The step through quint32 prevents sign extension: -2 becomes 4294967294, not -2.
    return color == Group::noColor ? -1 : static_cast<qint64>(static_cast<quint32>(color));
}

} // namespace domain
