#pragma once

#include "domain/light_management/device_types/device_type.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_point_2d.h"

namespace infra {

// A luminaire or sensor insert of a plan, in drawing units.
struct DxfDevice
{
    double x = 0;
    double y = 0;
    double z = 0;
    domain::DeviceType type = domain::DeviceType::light;

    DxfPoint2D position() const { return { x, y }; }
    bool operator==(const DxfDevice&) const = default;
};

} // namespace infra
