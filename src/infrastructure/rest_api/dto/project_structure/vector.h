#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// A corner of a room's outline, in metres in the floor's plane (x to the right, y upwards).
struct Vector
{
    double x = 0;
    double y = 0;

    static constexpr std::string_view recordName = "Vector";
    static auto fields() { return std::tuple { required("x", &Vector::x), required("y", &Vector::y) }; }
};

} // namespace dto
