#pragma once

#include <QString>

namespace domain {

// The kind of a DALI search: only new devices, or all of them after a reset.
enum class InterfaceScanType { partial, full, unknown };

QString toText(InterfaceScanType value);

} // namespace domain
