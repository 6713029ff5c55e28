#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace ui {

class FloorList;
class StructureDropLanding;

// The floors of one building and their rooms, reordered with the mouse: a floor row dragged moves the floor
// within the building, a room row the room within its floor or into another floor of the building. While
// dragging, the landing box shows where it goes; a drop outside this list is refused. Positions are taken
// when the drag starts, so the landing box moving the rows does not move the target.
class StructureDragList : public QWidget
{
    Q_OBJECT
public:
    using MoveFloor = std::function<void(qsizetype oldIndex, qsizetype newIndex)>;
    using MoveRoom = std::function<void(
        qsizetype oldRoomIndex, qsizetype oldFloorIndex, qsizetype newRoomIndex, qsizetype newFloorIndex)>;

    StructureDragList(
        QList<FloorList*> floors, MoveFloor moveFloor, MoveRoom moveRoom, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A dragged row: a floor (no room index) or a room.
    struct Source
    {
        qsizetype floor;
        std::optional<qsizetype> room;
    };
    struct Target
    {
        qsizetype floor;
        qsizetype index;
    };
    struct Snapshot
    {
        QList<QRectF> floors;
        QList<QList<QRectF>> rooms;
        QList<bool> expanded;
    };

    void watch(QWidget* handle, Source source);
    void startDrag();
    void follow(const QPointF& globalPosition);
    void drop(const QPointF& globalPosition);
    void removeLanding();
    std::optional<Target> targetAt(const QPointF& globalPosition) const;
    Target floorTarget(double y) const;
    Target roomTarget(double y) const;
    Snapshot snapshot() const;

    QList<FloorList*> m_floors;
    QHash<QObject*, Source> m_handles;
    QVBoxLayout* m_column;
    MoveFloor m_moveFloor;
    MoveRoom m_moveRoom;
    std::optional<Source> m_pressed;
    QPointF m_pressedAt;
    bool m_dragging = false;
    Snapshot m_snapshot;
    StructureDropLanding* m_landing = nullptr;
};

} // namespace ui
