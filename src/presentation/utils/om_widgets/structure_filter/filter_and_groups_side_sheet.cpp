/*
 * Lists buildings with their floors, rooms and each room's groups, followed by the groups without
 * a room. The constructor builds the whole list once, so a changed selection or structure needs a
 * new sheet. Floor and room entries report their type and id through the callback, while a group
 * entry closes the sheet and opens the group's page. Groups come from a map that is looked up by
 * room id.
 */
#include "presentation/utils/om_widgets/structure_filter/filter_and_groups_side_sheet.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/extensions/group_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_decorated_box.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/floor_plan_group_details_route_args.h"
#include "presentation/utils/routes/opener_router.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// The filled disc of a group's colour.
class ColorDot : public QWidget
{
public:
    explicit ColorDot(QColor color)
        : m_color(color)
    {
        const int side = static_cast<int>(Insets::lg());
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

// Gives the box a column without margins or gaps, so distances come only from the spacers,
// dividers and entry margins added on purpose. The box owns the layout.
QVBoxLayout* tightColumn(QWidget* box)
{
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// One room with geometry is enough. A floor without rooms gives false, so its entry is disabled.
bool floorHasGeometry(const domain::Floor& floor)
{
    return std::ranges::any_of(floor.rooms(), [](const domain::Room& room) { return room.hasGeometry(); });
}

} // namespace

FilterAndGroupsSideSheet::FilterAndGroupsSideSheet(const foundation::OrderedSet<domain::Building>& buildings,
    const RoomGroupMap& roomGroupMap, const QString& selectedStructureId, OnSelect onSelect, QWidget* parent)
    : QWidget(parent)
    , m_selectedStructureId(selectedStructureId)
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("FilterAndGroupsSideSheet"));
    QVBoxLayout* outer = tightColumn(this);
    // This gap lies outside the scroll area and stays in place while the list moves.
    outer->addWidget(new VSpace(Insets::xxl()));
    auto* sections = new QWidget;
    QVBoxLayout* column = tightColumn(sections);
    // The selected id must already be stored at this point, because structureEntry compares each
    // floor and room with it while the sections are built.
    for (const domain::Building& building : buildings)
        column->addWidget(buildingSection(building, roomGroupMap));
    column->addWidget(groupsWithoutRoom(roomGroupMap));
    // Holds a short list at the top of the viewport.
    column->addStretch(1);
    auto* scroll = new OmPlainScrollArea(sections);
    outer->addWidget(scroll, 1);
}

// Object name of a floor or room entry: the id 7 gives FilterEntry_7. Groups have a prefix of
// their own, so a group and a room with equal ids keep different names.
QString FilterAndGroupsSideSheet::entryKey(const QString& id)
{
    return QStringLiteral("FilterEntry_") + id;
}

QString FilterAndGroupsSideSheet::groupEntryKey(const QString& id)
{
    return QStringLiteral("FilterGroupEntry_") + id;
}

QWidget* FilterAndGroupsSideSheet::buildingSection(
    const domain::Building& building, const RoomGroupMap& roomGroupMap)
{
    auto* section = new QWidget;
    QVBoxLayout* column = tightColumn(section);
    auto* name = new OmLabel(building.name().text(), OmTextExtension::bodyText);
    name->setObjectName(QStringLiteral("FilterBuildingName"));
    column->addWidget(name);
    for (const domain::Floor& floor : building.floors()) {
        column->addWidget(new OmDivider);
        column->addWidget(structureEntry(floor.id(), floor.name().text(), 0, floorHasGeometry(floor)));
        for (const domain::Room& room : floor.rooms()) {
            column->addWidget(new OmDivider);
            column->addWidget(structureEntry(room.id(), room.name().text(), 1, room.hasGeometry()));
            // Groups are added even when the room has no geometry, and their entries stay enabled
            // then.
            addGroups(column, roomGroupMap, room.id());
        }
    }
    column->addWidget(new VSpace(Insets::xxxl()));
    return section;
}

// The heading appears even when the lookup finds no groups.
QWidget* FilterAndGroupsSideSheet::groupsWithoutRoom(const RoomGroupMap& roomGroupMap)
{
    auto* section = new QWidget;
    QVBoxLayout* column = tightColumn(section);
    auto* heading = new OmLabel(
        ContextExtensions::l10n(this).structure_filter_groups_without_room(), OmTextExtension::bodyText);
    heading->setObjectName(QStringLiteral("FilterGroupsWithoutRoom"));
    column->addWidget(heading);
    addGroups(column, roomGroupMap, QString());
    return section;
}

// A room that is not in the map is a normal case and adds nothing, not even a divider. Otherwise
// each group brings the divider above it.
void FilterAndGroupsSideSheet::addGroups(
    QLayout* column, const RoomGroupMap& roomGroupMap, const QString& roomId)
{
    const auto* groups = roomGroupMap.find(roomId);
    if (!groups)
        return;
    for (const domain::Group& group : *groups) {
        column->addWidget(new OmDivider);
        column->addWidget(groupEntry(group));
    }
}

// Builds the entry for a floor at depth 0 or a room at depth 1. The depth sets the indent as well
// as the type reported on a click, so a further level would need its own type here.
QWidget* FilterAndGroupsSideSheet::structureEntry(
    const QString& id, const QString& name, int depth, bool enabled)
{
    const bool selected = id == m_selectedStructureId;
    auto* box = new OmDecoratedBox([selected](const OmTheme& theme) {
        return selected ? BoxDecorations::tileSelected(theme) : BoxDecoration {};
    });
    auto* row = new QHBoxLayout(box);
    const int vertical = static_cast<int>(Insets::med());
    // A floor is indented by 15 and a room by 25; groupEntry goes on with 35, one more step of 10.
    row->setContentsMargins(15 + 10 * depth, vertical, 0, vertical);
    row->addWidget(new OmLabel(name, OmTextExtension::bodyText), 1);
    const auto type = depth == 0 ? domain::StructureType::floor : domain::StructureType::room;
    // The id is captured by value, because the reference is only good for the duration of this
    // call while the click comes later. The callback is called without a check, so the sheet must
    // be given a valid one.
    auto* well = new OmInkWell(
        box, [this, type, id] { m_onSelect(type, id); }, {}, 0);
    well->setEnabled(enabled);
    auto* entry = new OmShimmer(well, !enabled);
    entry->setObjectName(entryKey(id));
    // Exposes the selection as a dynamic property that can be read from outside without knowing
    // the widget's parts.
    entry->setProperty("selected", selected);
    return entry;
}

QWidget* FilterAndGroupsSideSheet::groupEntry(const domain::Group& group)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    const int vertical = static_cast<int>(Insets::med());
    row->setContentsMargins(35, vertical, 0, vertical);
    row->setSpacing(0);
    row->addWidget(new OmAppIcon(AppIcons::groups));
    row->addWidget(new HSpace(Insets::med()));
    auto* name = new OmLabel(group.name().text(), OmTextExtension::bodyText);
    name->setMaxLines(1);
    // The name takes the spare width, which pushes the colour dot to the right edge.
    row->addWidget(name, 1);
    row->addWidget(new HSpace(Insets::xxxl()));
    row->addWidget(new ColorDot(GroupExtensions::paletteColor(group)));
    // The handler keeps its own copy of the group, so it does not depend on the map the sheet was
    // built from.
    auto* entry = new OmInkWell(
        content,
        [this, group] {
            // The sheet goes first; the group's page opens behind it.
            RouterView* router = OpenerRouter::of(*this);
            // The router is looked up before this call because the search starts from the sheet
            // that is about to close. Without a router the sheet still closes, but no page opens.
            ContextExtensions::pop(this);
            if (router) {
                router->push(PageRouteInfo(routes::floorPlanGroupDetails,
                    std::make_shared<const FloorPlanGroupDetailsRouteArgs>(group)));
            }
        },
        {}, 0);
    entry->setObjectName(groupEntryKey(group.id()));
    return entry;
}

} // namespace ui
