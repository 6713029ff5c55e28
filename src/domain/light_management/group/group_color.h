#pragma once

#include <QtGlobal>

namespace domain {

// A group keeps its colour mark, a 32-bit ARGB value, in an int, where an opaque colour reads as a negative
// number; only Group::noColor means none. The mark's ARGB value, -1 for none.
qint64 argbOfGroupColor(int color);

} // namespace domain
