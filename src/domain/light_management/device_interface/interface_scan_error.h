#pragma once

#include <QString>

namespace domain {

// A fault of a DALI bus.
enum class InterfaceScanError { none, shorted, unknown };

QString toText(InterfaceScanError value);

} // namespace domain
