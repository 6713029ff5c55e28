#pragma once

#include "domain/light_management/building_structure/building_structures/room.h"
#include "domain/light_management/group/group.h"
#include "foundation/containers/ordered_set.h"

#include <QWidget>

#include <functional>

namespace ui {

class StructureEntryHeader;
class StructureTreeExpansion;

// A room of the building tree: its row and, while expanded, one row per light group that lies in it.
class RoomEntry : public QWidget
{
    Q_OBJECT
public:
    RoomEntry(const domain::Room& room, const foundation::OrderedSet<domain::Group>& groups,
        StructureTreeExpansion& expansion, std::function<void()> onMenu, QWidget* parent = nullptr);

    StructureEntryHeader* header() const { return m_header; }
    const QString& roomId() const { return m_roomId; }

private:
    QWidget* groupRow(const domain::Group& group);

    QString m_roomId;
    StructureEntryHeader* m_header;
};

} // namespace ui
