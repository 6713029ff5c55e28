/*
 * Holds one place with its devices, height and planned type as a value; the editing methods hand
 * back a new position built by copyWith. Whether the place is the virtual point decides how
 * addDeviceIds works: it unites the ids there and overwrites them anywhere else. No id is checked
 * for existence here.
 */
#include "domain/light_management/building_structure/building_structures/device_position.h"

#include "foundation/text/text_form.h"
#include "misc/geometric_extensions.h"

namespace domain {

DevicePosition::DevicePosition(
    QString id, QPointF pos, foundation::OrderedSet<QString> deviceIds, double height, DeviceTypeInfo info)
    : m_id(std::move(id))
    , m_pos(pos)
    , m_deviceIds(std::move(deviceIds))
    , m_height(height)
    , m_info(std::move(info))
{
}

DevicePosition DevicePosition::newVirtual()
{
    return DevicePosition(QString(), virtualPos(), {}, 0.0, DeviceTypeInfo::generic(DeviceType::light));
}

// Returns a reference, so the empty name has to be a static that outlives the call.
const Name& DevicePosition::name() const
{
    static const Name empty;
    return empty;
}

// Being virtual is not stored but follows from the coordinates, so a copyWith that changes pos can
// make a position virtual or end that.
bool DevicePosition::isVirtual() const
{
    return foundation::samePoint(m_pos, virtualPos());
}

DevicePosition DevicePosition::copyWith(const Changes& changes) const
{
    return DevicePosition(changes.id.value_or(m_id), changes.pos.value_or(m_pos),
        changes.deviceIds.value_or(m_deviceIds), changes.height.value_or(m_height),
        changes.info.value_or(m_info));
}

// Shows in an example: with a, b held and b, c given, a virtual position ends with a, b, c and any
// other with b, c. An empty set leaves a virtual position unchanged but clears any other.
DevicePosition DevicePosition::addDeviceIds(const foundation::OrderedSet<QString>& ids) const
{
    if (!isVirtual())
        return copyWith({ .deviceIds = ids });
    foundation::OrderedSet<QString> united = m_deviceIds;
    for (const QString& id : ids)
        united.insert(id);
    return copyWith({ .deviceIds = united });
}

// Works alike for virtual and other positions; ids that are not held have no effect.
DevicePosition DevicePosition::removeDeviceIds(const foundation::OrderedSet<QString>& ids) const
{
    foundation::OrderedSet<QString> kept = m_deviceIds;
    kept.removeIf([&ids](const QString& id) { return ids.contains(id); });
    return copyWith({ .deviceIds = kept });
}

QString DevicePosition::toString() const
{
    return foundation::TextForm(QStringLiteral("DevicePosition"))
        .field(QStringLiteral("id"), m_id)
        .field(QStringLiteral("pos"), foundation::pointText(m_pos))
        .field(QStringLiteral("deviceIds"), m_deviceIds)
        .field(QStringLiteral("height"), m_height)
        .field(QStringLiteral("info"), m_info)
        .toString();
}

bool operator==(const DevicePosition& a, const DevicePosition& b)
{
    return a.m_id == b.m_id && foundation::samePoint(a.m_pos, b.m_pos) && a.m_deviceIds == b.m_deviceIds
        && a.m_height == b.m_height && a.m_info == b.m_info;
}

// The device ids are left out, so positions that differ only in their devices share a hash and are
// told apart by operator==.
size_t qHash(const DevicePosition& position, size_t seed)
{
    return qHashMulti(
        seed, position.m_id, position.m_pos.x(), position.m_pos.y(), position.m_height, position.m_info);
}

} // namespace domain
