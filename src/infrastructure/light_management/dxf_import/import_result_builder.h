#pragma once

#include "domain/light_management/building_structure/dxf_import/import_result.h"
#include "infrastructure/light_management/dxf_import/import_result_sink.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_project.h"

#include "misc/uuid_service.h"

namespace infra {

// Turns a parsed plan into the import result: rooms and device positions in metres, each with a new id.
class ImportResultBuilder
{
public:
    // Ids are drawn room by room, each room's id before the ids of its device positions. Each parsed room is
    // let go once converted, so the plan's rooms and the result are not held whole at the same time. With a
    // sink, each room goes to it as soon as it is built and the result returned holds no rooms.
    static domain::ImportResult build(const QString& name, DxfProject project,
        const foundation::UuidService& uuidService, ImportResultSink* sink = nullptr);

private:
    static domain::ProjectMetaData parseMetaData(const DxfHeader& header);
    static QList<domain::Room> parseRooms(std::vector<DxfRoom> rooms, double factor,
        const foundation::UuidService& uuidService, ImportResultSink* sink);
    static domain::Room parseRoom(
        const DxfRoom& room, double factor, const foundation::UuidService& uuidService);
};

} // namespace infra
