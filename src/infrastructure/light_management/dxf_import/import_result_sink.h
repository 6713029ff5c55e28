#pragma once

#include "domain/light_management/building_structure/building_structures/room.h"
#include "domain/light_management/building_structure/dxf_import/project_meta_data.h"

#include <QString>

namespace infra {

// Takes an import's result piece by piece, in the worker of its task, as the rooms are built: a reader
// that only passes the rooms on (the command-line tool) then never holds a large plan's rooms whole.
class ImportResultSink
{
public:
    virtual ~ImportResultSink() = default;

    virtual void begin(const QString& name, const domain::ProjectMetaData& metaData) = 0;
    virtual void room(const domain::Room& room) = 0;
};

} // namespace infra
