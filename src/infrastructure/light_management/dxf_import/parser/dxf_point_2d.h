#pragma once

namespace infra {

// A point of the drawing plane, in drawing units.
struct DxfPoint2D
{
    double x = 0;
    double y = 0;

    bool operator==(const DxfPoint2D&) const = default;
};

} // namespace infra
