#include "domain/light_management/building_structure/dxf_import/project_meta_data.h"

namespace domain {

QString ProjectMetaData::toString() const
{
    return QStringLiteral("ProjectMetaData(projectNumber: %1, projectName: %2, floorName: %3, author: %4, "
                          "description: %5, unit: %6, version: %7)")
        .arg(projectNumber, projectName, floorName, author, description, linear_dimension_unit::toText(unit),
            version);
}

} // namespace domain
