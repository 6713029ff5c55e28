#pragma once

#include "domain/light_management/building_structure/dxf_import/linear_dimension_unit.h"

#include <QString>

namespace domain {

// The project data of an imported light plan.
struct ProjectMetaData
{
    QString projectNumber;
    QString projectName;
    QString floorName;
    QString author;
    QString description;
    LinearDimensionUnit unit = LinearDimensionUnit::unitless;
    QString version;

    bool operator==(const ProjectMetaData&) const = default;
    QString toString() const;
};

} // namespace domain
