/*
 * Holds a room's outline and its set of device positions, and turns each edit into a new room
 * through copyWith. Edits of one position replace it by id, while edits of all positions run the
 * set through mapped, which builds a new one. Copies share the set until an edit supplies another,
 * so copying a room without touching its positions stays cheap.
 */
#include "domain/light_management/building_structure/building_structures/room.h"

#include "domain/light_management/entity/entity_extensions.h"
#include "foundation/text/text_form.h"
#include "misc/geometric_extensions.h"

#include <functional>
#include <stdexcept>

namespace domain {

namespace {

// Builds a new set instead of changing elements in place, because a position's hash depends on its
// fields and would no longer fit after a change. The results keep the order of the source.
foundation::OrderedSet<DevicePosition> mapped(const foundation::OrderedSet<DevicePosition>& positions,
    const std::function<DevicePosition(const DevicePosition&)>& change)
{
    foundation::OrderedSet<DevicePosition> out;
    for (const DevicePosition& position : positions)
        out.insert(change(position));
    return out;
}

} // namespace

Room::Room(
    QString id, Name name, RoomGeometry geometry, foundation::OrderedSet<DevicePosition> devicePositions)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_geometry(std::move(geometry))
    , m_devicePositions(std::move(devicePositions))
{
}

Room Room::empty(const QString& id)
{
    return Room(id, Name(), RoomGeometry(), {});
}

std::vector<const IStructureEntity*> Room::children() const
{
    return nodePointers(devicePositions());
}

// A union over the positions: a device id held by two of them appears once.
foundation::OrderedSet<QString> Room::deviceIds() const
{
    foundation::OrderedSet<QString> ids;
    for (const DevicePosition& position : devicePositions()) {
        for (const QString& id : position.deviceIds())
            ids.insert(id);
    }
    return ids;
}

// QRectF calls the corner with the least x and y the top left; with y growing upwards that is the
// lower left of the plane. Corners (2, 1) and (5, 3) give (2, 1), and size() then gives (3, 2).
QPointF Room::origin() const
{
    return foundation::toBoundingRect(m_geometry.absoluteCorners()).topLeft();
}

QPointF Room::size() const
{
    const QRectF box = foundation::toBoundingRect(m_geometry.absoluteCorners());
    return QPointF(box.width(), box.height());
}

// Positions are rebuilt without ids but keep their place, height and devices, so those still count
// when two value objects are compared.
Room Room::toValueObject() const
{
    // The controller numbers the type infos it stores, so a room read back from it must still equal the
    // same room read from a plan: the infos' ids are left out as well.
    return copyWith(
        { .id = QString(), .devicePositions = mapped(devicePositions(), [](const DevicePosition& position) {
             return position.copyWith({ .id = QString(), .info = position.info().withId(QString()) });
         }) });
}

// The copy shares the positions unless they change.
Room Room::copyWith(const Changes& changes) const
{
    // Copying the whole room first shares the position set; calling value_or on it, as for the
    // other fields, would copy the set even when it does not change.
    Room copy = *this;
    copy.m_id = changes.id.value_or(m_id);
    copy.m_name = changes.name.value_or(m_name);
    copy.m_geometry = changes.geometry.value_or(m_geometry);
    if (changes.devicePositions)
        copy.m_devicePositions = *changes.devicePositions;
    return copy;
}

Room Room::addDevicePosition(const DevicePosition& position) const
{
    return copyWith({ .devicePositions = replaceById(devicePositions(), position) });
}

// An id the room does not hold leaves the positions as they are; nothing is thrown.
Room Room::removeDevicePosition(const QString& positionId) const
{
    foundation::OrderedSet<DevicePosition> kept = devicePositions();
    kept.removeIf([&positionId](const DevicePosition& position) { return position.id() == positionId; });
    return copyWith({ .devicePositions = kept });
}

Room Room::removeDevices(const foundation::OrderedSet<QString>& deviceIds) const
{
    return copyWith(
        { .devicePositions = mapped(devicePositions(), [&deviceIds](const DevicePosition& position) {
            return position.removeDeviceIds(deviceIds);
        }) });
}

// The info becomes the generic one even when the type is unchanged, so any more specific info is
// replaced in both cases. The edited position goes back through addDevicePosition and so moves to
// the end of the iteration order.
Room Room::editDevicePosition(const QString& positionId, DeviceType type) const
{
    const std::optional<DevicePosition> position = findById(devicePositions(), positionId);
    if (!position)
        throw std::out_of_range("no device position " + positionId.toStdString() + " in the room");
    // Devices mounted for one type do not carry over to another: a light position with a, b keeps
    // both when edited to light and ends empty for any other type.
    const bool sameType = position->info().type() == type;
    const DevicePosition edited = position->copyWith({
        .deviceIds = sameType ? position->deviceIds() : foundation::OrderedSet<QString>(),
        .info = DeviceTypeInfo::generic(type),
    });
    return addDevicePosition(edited);
}

// A virtual position is cloned as well and stays virtual, since its place is kept, but it comes
// out without devices.
Room Room::cloneDevicePositions() const
{
    return copyWith({ .devicePositions = mapped(devicePositions(), [](const DevicePosition& position) {
        return DevicePosition(QString(), position.pos(), {}, position.height(), position.info());
    }) });
}

QString Room::toString() const
{
    return foundation::TextForm(QStringLiteral("Room"))
        .field(QStringLiteral("id"), m_id)
        .field(QStringLiteral("name"), m_name)
        .field(QStringLiteral("geometry"), m_geometry)
        .field(QStringLiteral("devicePositions"), devicePositions())
        .toString();
}

bool operator==(const Room& a, const Room& b)
{
    return a.m_id == b.m_id && a.m_name == b.m_name && a.m_geometry == b.m_geometry
        && a.m_devicePositions == b.m_devicePositions;
}

// The positions are left out, which spares walking the set; rooms that differ only in their
// positions collide and are told apart by operator==.
size_t qHash(const Room& room, size_t seed)
{
    return qHashMulti(seed, room.m_id, room.m_name, room.m_geometry);
}

} // namespace domain
