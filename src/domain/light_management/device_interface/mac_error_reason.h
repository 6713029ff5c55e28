#pragma once

#include <QString>

namespace domain {

// Why a text is no MAC address; `none` when it is one.
enum class MacErrorReason { empty, invalid, none };

QString toText(MacErrorReason value);

} // namespace domain
