#pragma once

#include <QString>

namespace domain {

// The kinds of hardware the system knows, in declaration order; the controller stores each as its wire
// number.
enum class DeviceType { light, basicSwitch, basicSensor };

// "DeviceType.light" and so on.
QString toText(DeviceType type);

} // namespace domain
