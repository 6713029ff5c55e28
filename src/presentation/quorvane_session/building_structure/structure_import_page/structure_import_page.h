#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/building_structure/dxf_import/import_result.h"

#include <QWidget>

namespace foundation {
class ServiceLocator;
}

namespace ui {

// The summary of a read light plan before it goes to the controller: the user's choice of its rooms over a
// holder of its own, and the upload of that choice.
class StructureImportPage : public QWidget
{
    Q_OBJECT
public:
    StructureImportPage(foundation::ServiceLocator& registry, domain::ImportResult result,
        domain::Building building, QWidget* parent = nullptr);
};

} // namespace ui
