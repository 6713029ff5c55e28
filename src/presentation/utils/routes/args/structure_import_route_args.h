#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/building_structure/dxf_import/import_result.h"
#include "presentation/utils/routes/page_route_info.h"

#include <optional>

namespace ui {

// What the structure import page shows: the imported light plan and the building it goes into.
class StructureImportRouteArgs : public RouteArgs
{
public:
    StructureImportRouteArgs(
        domain::ImportResult result, domain::Building building, std::optional<QString> key = std::nullopt);

    const domain::ImportResult& result() const { return m_result; }
    const domain::Building& building() const { return m_building; }
    const std::optional<QString>& key() const { return m_key; }
    QString toString() const override;

private:
    domain::ImportResult m_result;
    domain::Building m_building;
    std::optional<QString> m_key;
};

} // namespace ui
