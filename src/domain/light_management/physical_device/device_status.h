#pragma once

#include <QString>

namespace domain {

// Whether a DALI device answers, and whether it reports a lamp failure.
enum class DeviceStatus { ok, unreachable, lampFailure };

QString toText(DeviceStatus value);

} // namespace domain
