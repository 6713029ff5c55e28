#pragma once

#include "domain/light_management/building_structure/building_structures/room.h"
#include "domain/light_management/building_structure/dxf_import/project_meta_data.h"

#include <QList>
#include <QString>

namespace domain {

// What one light plan delivered: the name of the task that read it, its project data and its rooms with
// new ids, every length in metres (so the unit of the meta data is always metres).
struct ImportResult
{
    QString name;
    ProjectMetaData metaData;
    QList<Room> rooms;

    QString toString() const;

    friend bool operator==(const ImportResult&, const ImportResult&) = default;
};

} // namespace domain
