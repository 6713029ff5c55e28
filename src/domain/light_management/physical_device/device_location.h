#pragma once

#include <QString>

namespace domain {

// Where a device sits: built into the controller, outside it, or not known.
enum class DeviceLocation { internal, external, unknown };

QString toText(DeviceLocation value);

// The location the controller reports: "Internal" or "External"; anything else is `unknown`.
DeviceLocation deviceLocationFromText(const QString& text);

} // namespace domain
