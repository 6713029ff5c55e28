#pragma once

#include <QString>

namespace domain {

// How many lights (virtual ones left out), sensors and push-button couplers the controller has.
struct PhysicalDeviceCount
{
    int lights = 0;
    int sensors = 0;
    int switches = 0;

    QString toString() const;

    friend bool operator==(const PhysicalDeviceCount&, const PhysicalDeviceCount&) = default;
};

} // namespace domain
