#pragma once

#include <QHashFunctions>

namespace domain {

// A point of a floor's plane in metres; x grows to the right, y upwards. Equality is exact.
struct Point
{
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
    Point operator*(double factor) const { return { x * factor, y * factor }; }
    friend size_t qHash(const Point& point, size_t seed = 0) { return qHashMulti(seed, point.x, point.y); }
};

} // namespace domain
