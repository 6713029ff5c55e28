#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_device.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_point_2d.h"

#include <QString>

#include <vector>

namespace infra {

// A room of a plan with the devices inside it, in drawing units.
struct DxfRoom
{
    QString label;
    double height = 0;
    std::vector<DxfPoint2D> corners;
    std::vector<DxfDevice> devices;

    bool operator==(const DxfRoom&) const = default;
};

} // namespace infra
