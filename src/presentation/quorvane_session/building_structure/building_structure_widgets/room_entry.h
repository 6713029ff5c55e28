#pragma once

#include "domain/light_management/building_structure/building_structures/room.h"
#include "domain/light_management/group/group.h"
#include "foundation/containers/ordered_set.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace ui {

class StructureEntryHeader;
class StructureTreeExpansion;

// A room of the building tree: its row and, while expanded, one row per light group that lies in it.
class RoomEntry : public QWidget
{
    Q_OBJECT
public:
    using Menu = std::function<void(const domain::Room&)>;

    RoomEntry(const domain::Room& room, const foundation::OrderedSet<domain::Group>& groups,
        StructureTreeExpansion& expansion, Menu onMenu, QWidget* parent = nullptr);

    StructureEntryHeader* header() const { return m_header; }
    QString roomId() const { return m_room.id(); }
    // The same room as it is now, in this row.
    void show(const domain::Room& room, const foundation::OrderedSet<domain::Group>& groups);

private:
    void showGroups(bool shown);
    QWidget* groupRow(const domain::Group& group);

    domain::Room m_room;
    foundation::OrderedSet<domain::Group> m_groups;
    QVBoxLayout* m_column;
    StructureEntryHeader* m_header;
    QWidget* m_groupRows = nullptr;
};

} // namespace ui
