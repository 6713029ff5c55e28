#pragma once

#include "domain/light_management/building_structure/dxf_import/import_result.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_project.h"

#include "misc/uuid_service.h"

namespace infra {

// Turns a parsed plan into the import result: rooms and device positions in metres, each with a new id.
class ImportResultBuilder
{
public:
    // Ids are drawn room by room, each room's id before the ids of its device positions.
    static domain::ImportResult build(
        const QString& name, const DxfProject& project, const foundation::UuidService& uuidService);

private:
    static domain::ProjectMetaData parseMetaData(const DxfHeader& header);
    static QList<domain::Room> parseRooms(
        const std::vector<DxfRoom>& rooms, double factor, const foundation::UuidService& uuidService);
};

} // namespace infra
