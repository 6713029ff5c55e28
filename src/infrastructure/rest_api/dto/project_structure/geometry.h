#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// Height, offset and base area of a room on the controller; the outline travels as the room's corners.
struct Geometry
{
    double baseareax = 0;
    double baseareay = 0;
    double height = 0;
    double offsetx = 0;
    double offsety = 0;

    static constexpr std::string_view recordName = "Geometry";
    static auto fields()
    {
        return std::tuple { required("baseareax", &Geometry::baseareax),
            required("baseareay", &Geometry::baseareay), required("height", &Geometry::height),
            required("offsetx", &Geometry::offsetx), required("offsety", &Geometry::offsety) };
    }
};

} // namespace dto
