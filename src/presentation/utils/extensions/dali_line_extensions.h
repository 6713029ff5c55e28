#pragma once

#include "domain/light_management/device_interface/dali_lane.h"

#include <QString>

namespace ui {

// What the views add to a DALI line.
class DaliLineExtensions
{
public:
    // "Line 2 (DALI)" for the second lane, "Line 1 (DALI)" for any other.
    static QString daliLaneToString(domain::DaliLane lane);
};

} // namespace ui
