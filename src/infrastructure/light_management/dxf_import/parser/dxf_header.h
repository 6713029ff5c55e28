#pragma once

#include "domain/light_management/building_structure/dxf_import/linear_dimension_unit.h"

#include <QString>

namespace infra {

// The header values of a plan that the import takes over; "" where the plan does not give them.
struct DxfHeader
{
    QString author;
    QString version;
    QString projectNumber;
    QString projectName;
    QString floor;
    QString description;
    domain::LinearDimensionUnit unit = domain::LinearDimensionUnit::unitless;

    bool operator==(const DxfHeader&) const = default;
};

} // namespace infra
