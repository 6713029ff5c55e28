#pragma once

#include "domain/light_management/building_structure/dxf_import/import_result.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_project.h"

#include "misc/uuid_service.h"

namespace infra {

// Turns a parsed plan into the import result: rooms and device positions in metres, each with a new id.
class ImportResultBuilder
{
public:
    // Ids are drawn room by room, each room's id before the ids of its device positions. Each parsed room is
    // let go once converted, so the plan's rooms and the result are not held whole at the same time.
    static domain::ImportResult build(
        const QString& name, DxfProject project, const foundation::UuidService& uuidService);

private:
    static domain::ProjectMetaData parseMetaData(const DxfHeader& header);
    static QList<domain::Room> parseRooms(
        std::vector<DxfRoom> rooms, double factor, const foundation::UuidService& uuidService);
};

} // namespace infra
