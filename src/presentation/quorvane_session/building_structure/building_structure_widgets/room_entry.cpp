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

constexpr int groupIndentationSteps = 5;
constexpr int groupGap = 12;

} // namespace

RoomEntry::RoomEntry(const domain::Room& room, const foundation::OrderedSet<domain::Group>& groups,
    StructureTreeExpansion& expansion, std::function<void()> onMenu, QWidget* parent)
    : QWidget(parent)
    , m_roomId(room.id())
{
    setObjectName(QStringLiteral("RoomEntry_") + room.id());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* groupRows = new QWidget;
    auto* groupColumn = new QVBoxLayout(groupRows);
    groupColumn->setContentsMargins(0, 0, 0, 0);
    groupColumn->setSpacing(0);
    for (const domain::Group& group : groups)
        groupColumn->addWidget(groupRow(group));
    const bool expanded = expansion.room(room.id());
    const QString id = room.id();
    m_header = new StructureEntryHeader({ .name = room.name().text(),
        .depth = 2,
        .hasChildren = !groups.isEmpty(),
        .expanded = expanded,
        .inPrimaryColour = true,
        .onToggle =
            [&expansion, id, groupRows](bool now) {
                expansion.setRoom(id, now);
                groupRows->setVisible(now);
            },
        .onMenu = std::move(onMenu) });
    column->addWidget(m_header);
    column->addWidget(groupRows);
    groupRows->setVisible(expanded && !groups.isEmpty());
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
