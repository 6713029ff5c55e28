/*
 * Shows one room as a header row with its light groups listed beneath. The group rows live in a
 * single container that is built from m_groups when first needed and afterwards only shown or
 * hidden. New groups passed to show discard that container, and showGroups builds it afresh if the
 * room is open.
 */
#include "presentation/quorvane_session/building_structure/building_structure_widgets/room_entry.h"

#include "presentation/quorvane_session/building_structure/building_structure_widgets/expand_arrow.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_entry_header.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_expansion.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

// Counted in the arrow's indentation steps, which puts the groups further in than the room's own
// depth of 2.
constexpr int groupIndentationSteps = 5;
constexpr int groupGap = 12;

} // namespace

RoomEntry::RoomEntry(const domain::Room& room, const foundation::OrderedSet<domain::Group>& groups,
    StructureTreeExpansion& expansion, Menu onMenu, QWidget* parent)
    : QWidget(parent)
    , m_room(room)
    , m_groups(groups)
{
    setObjectName(QStringLiteral("RoomEntry_") + room.id());
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    const bool expanded = expansion.room(room.id());
    const QString id = room.id();
    m_header = new StructureEntryHeader({ .name = room.name().text(),
        .depth = 2,
        .hasChildren = !groups.isEmpty(),
        .expanded = expanded,
        .inPrimaryColour = true,
        .onToggle =
            [this, &expansion, id](bool now) {
                expansion.setRoom(id, now);
                showGroups(now);
            },
        .onMenu = [this, menu = std::move(onMenu)] { menu(m_room); } });
    m_column->addWidget(m_header);
    // An expansion stored for a room that now has no groups must not build an empty container.
    showGroups(expanded && !groups.isEmpty());
}

void RoomEntry::show(const domain::Room& room, const foundation::OrderedSet<domain::Group>& groups)
{
    m_room = room;
    m_header->setName(room.name().text());
    // With equal groups the rows stay as they are, so a mere change of name costs no rebuild.
    if (groups == m_groups)
        return;
    m_groups = groups;
    m_header->setHasChildren(!groups.isEmpty());
    // Deleting the container also takes it out of the column; the pointer must then be null, as
    // showGroups builds only when it is.
    delete m_groupRows;
    m_groupRows = nullptr;
    // The open state is read back from the arrow, so an open room stays open with its new groups.
    showGroups(m_header->arrow()->isExpanded() && !groups.isEmpty());
}

// A room starts collapsed: its group rows are built the first time it opens, not for every room of a large
// building.
void RoomEntry::showGroups(bool shown)
{
    if (shown && !m_groupRows) {
        m_groupRows = new QWidget;
        auto* groupColumn = new QVBoxLayout(m_groupRows);
        groupColumn->setContentsMargins(0, 0, 0, 0);
        groupColumn->setSpacing(0);
        for (const domain::Group& group : m_groups)
            groupColumn->addWidget(groupRow(group));
        // Added to the column before it is made visible, as a widget without a parent would open
        // as a window.
        m_column->addWidget(m_groupRows);
    }
    if (m_groupRows)
        m_groupRows->setVisible(shown);
}

QWidget* RoomEntry::groupRow(const domain::Group& group)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("StructuresGroupEntries"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(
        ExpandArrow::indentationStep(this) * groupIndentationSteps, groupGap, 0, groupGap);
    line->setSpacing(groupGap);
    line->addWidget(new OmAppIcon(AppIcons::groups, ExpandArrow::iconSize));
    auto* name = new OmLabel(group.name().text(), OmTextExtension::listEntryText);
    name->setMaxLines(1);
    line->addWidget(name, 1);
    return row;
}

} // namespace ui
