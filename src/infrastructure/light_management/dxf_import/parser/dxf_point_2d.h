#pragma once

#include <cmath>

namespace infra {

// A point of the drawing plane, in drawing units.
struct DxfPoint2D
{
    double x = 0;
    double y = 0;

    // A coordinate that is no number makes the point unordered: it compares false with everything.
    bool isUnordered() const { return std::isnan(x) || std::isnan(y); }

    bool operator==(const DxfPoint2D&) const = default;
};

} // namespace infra
