#include "domain/light_management/building_structure/building_structures/device_position.h"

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

const Name& DevicePosition::name() const
{
    static const Name empty;
    return empty;
}

bool operator==(const DevicePosition& a, const DevicePosition& b)
{
    return a.m_id == b.m_id && a.m_pos == b.m_pos && a.m_deviceIds == b.m_deviceIds
        && a.m_height == b.m_height && a.m_info == b.m_info;
}

size_t qHash(const DevicePosition& position, size_t seed)
{
    return qHashMulti(seed, position.m_id, position.m_pos.x(), position.m_pos.y(), position.m_height, position.m_info);
}

} // namespace domain
