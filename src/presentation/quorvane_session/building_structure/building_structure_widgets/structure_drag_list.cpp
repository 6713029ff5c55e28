/*
 * Turns mouse events on the floor and room headers into moves of floors and rooms. An event filter
 * remembers the pressed row, starts the drag once the pointer has gone far enough, lets the
 * landing box follow, and on release reports the move through a callback. Targets are worked out
 * from the snapshot taken at the start, and their indexes count the list as if the dragged row
 * were already gone. The widgets themselves are not reordered here.
 */
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_drag_list.h"

#include "presentation/quorvane_session/building_structure/building_structure_widgets/floor_list.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/room_entry.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_drop_landing.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_entry_header.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace ui {
namespace {

constexpr int landingHeight = 44;

// Equals no index, so countAbove given this as `skip` leaves nothing out.
constexpr qsizetype none = -1;

// How many of `rects` (but the one at `skip`) lie above `y` by their middle.
qsizetype countAbove(const QList<QRectF>& rects, double y, qsizetype skip)
{
    // The count is the place in the list without the skipped row: with middles at 24, 72 and 120,
    // skip 0 and y 100, only 72 counts, giving place 1.
    qsizetype count = 0;
    for (qsizetype index = 0; index < rects.size(); ++index) {
        if (index != skip && rects.at(index).center().y() < y)
            ++count;
    }
    return count;
}

} // namespace

StructureDragList::StructureDragList(
    QList<FloorList*> floors, MoveFloor moveFloor, MoveRoom moveRoom, QWidget* parent)
    : QWidget(parent)
    , m_floors(std::move(floors))
    , m_column(new QVBoxLayout(this))
    , m_moveFloor(std::move(moveFloor))
    , m_moveRoom(std::move(moveRoom))
{
    setObjectName(QStringLiteral("StructureDragList"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    for (qsizetype floor = 0; floor < m_floors.size(); ++floor) {
        FloorList* list = m_floors.at(floor);
        m_column->addWidget(list);
        watch(list->header(), { floor, std::nullopt });
        for (qsizetype room = 0; room < list->rooms().size(); ++room)
            watch(list->rooms().at(room)->header(), { floor, room });
        // Rows built later, while scrolling or during a drag, become draggable through this
        // signal.
        connect(list, &FloorList::roomBuilt, this, [this, list, floor](qsizetype room) {
            watch(list->rooms().at(room)->header(), { floor, room });
        });
    }
}

void StructureDragList::watch(QWidget* handle, Source source)
{
    m_handles.insert(handle, source);
    handle->installEventFilter(this);
}

bool StructureDragList::eventFilter(QObject* watched, QEvent* event)
{
    const auto handle = m_handles.constFind(watched);
    if (handle == m_handles.constEnd())
        return QWidget::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = *handle;
            m_pressedAt = mouse->globalPosition();
        }
        // The press goes on to the header, which needs it to recognise a click.
        return false;
    }
    if (type == QEvent::MouseMove) {
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // Below the platform's drag distance the movement still counts as part of a click.
        if (!m_dragging
            && (mouse->globalPosition() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        if (!m_dragging)
            startDrag();
        follow(mouse->globalPosition());
        return true;
    }
    // Without a drag the header gets the release and may toggle; after a drag the release is kept
    // from it, so a drop does not expand or collapse the row.
    if (!m_dragging) {
        m_pressed.reset();
        return false;
    }
    drop(mouse->globalPosition());
    return true;
}

void StructureDragList::startDrag()
{
    m_dragging = true;
    // Taken before the landing box exists, so the box has no part in the positions.
    m_snapshot = snapshot();
    m_landing = new StructureDropLanding(landingHeight);
}

StructureDragList::Snapshot StructureDragList::snapshot() const
{
    Snapshot taken;
    for (const FloorList* floor : m_floors) {
        // Floors are direct children of this list, so their geometry is in the same coordinates as
        // the rooms' places and the mapped pointer.
        taken.floors.append(QRectF(floor->geometry()));
        taken.expanded.append(floor->isExpanded());
        taken.rooms.append(floor->roomPlaces(this));
    }
    return taken;
}

void StructureDragList::follow(const QPointF& globalPosition)
{
    const std::optional<Target> target = targetAt(globalPosition);
    if (!target) {
        m_landing->hide();
        return;
    }
    // The dragged row is still in its list: a place after it is one further down there.
    const bool sameList = !m_pressed->room || target->floor == m_pressed->floor;
    const qsizetype own = m_pressed->room ? *m_pressed->room : m_pressed->floor;
    // Converts to a position among the rows on screen. With rooms A B C D and B dragged, target 1
    // means before C, which stands at 2 while B is still there; target 0 stays 0.
    const qsizetype place = sameList && target->index >= own ? target->index + 1 : target->index;
    // The box leaves its old layout first, or its own slot would shift the position it is inserted
    // at.
    if (QWidget* holder = m_landing->parentWidget(); holder && holder->layout())
        holder->layout()->removeWidget(m_landing);
    if (m_pressed->room)
        m_floors.at(target->floor)->showLanding(m_landing, place);
    else
        m_column->insertWidget(static_cast<int>(place), m_landing);
    m_landing->show();
}

std::optional<StructureDragList::Target> StructureDragList::targetAt(const QPointF& globalPosition) const
{
    const QPointF at = mapFromGlobal(globalPosition);
    if (!rect().contains(at.toPoint()))
        return std::nullopt;
    return m_pressed->room ? roomTarget(at.y()) : floorTarget(at.y());
}

StructureDragList::Target StructureDragList::floorTarget(double y) const
{
    // For a floor only the index is read; the 0 is a filler.
    return { 0, countAbove(m_snapshot.floors, y, m_pressed->floor) };
}

// The floor under the pointer (the first or last one beyond the ends), and the place among its rooms.
StructureDragList::Target StructureDragList::roomTarget(double y) const
{
    qsizetype floor = 0;
    while (floor + 1 < m_snapshot.floors.size() && m_snapshot.floors.at(floor).bottom() < y)
        ++floor;
    const QList<QRectF>& rooms = m_snapshot.rooms.at(floor);
    const qsizetype skip = floor == m_pressed->floor ? m_pressed->room.value_or(none) : none;
    // A collapsed floor shows no places to choose from, so the room goes to its end: index 5 in
    // another floor of 5 rooms. In its own floor the dragged room is not counted.
    if (!m_snapshot.expanded.at(floor))
        return { floor, rooms.size() - (skip == none ? 0 : 1) };
    return { floor, countAbove(rooms, y, skip) };
}

void StructureDragList::drop(const QPointF& globalPosition)
{
    // The target is found while m_pressed is still set, as targetAt reads it. The source is copied
    // and the drag state cleared before the callbacks run, so they find no drag in progress.
    const std::optional<Target> target = targetAt(globalPosition);
    const Source source = *m_pressed;
    removeLanding();
    m_dragging = false;
    m_pressed.reset();
    if (!target)
        return;
    if (!source.room) {
        // An equal index means the row was dropped where it came from, and no move is reported.
        if (target->index != source.floor)
            m_moveFloor(source.floor, target->index);
        return;
    }
    if (target->floor != source.floor || target->index != *source.room)
        m_moveRoom(*source.room, source.floor, target->index, target->floor);
}

void StructureDragList::removeLanding()
{
    delete m_landing;
    m_landing = nullptr;
}

} // namespace ui
