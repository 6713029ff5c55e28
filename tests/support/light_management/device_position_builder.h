#pragma once

#include "domain/light_management/building_structure/building_structures/device_position.h"

#include <QPointF>

namespace test::light_management {

// A device position 2.5 m high with the generic info of its planned type (a light unless a test names one).
inline domain::DevicePosition position(const char* id, QPointF pos,
    foundation::OrderedSet<QString> devices = {}, domain::DeviceType type = domain::DeviceType::light)
{
    return domain::DevicePosition(
        QString::fromUtf8(id), pos, std::move(devices), 2.5, domain::DeviceTypeInfo::generic(type));
}

} // namespace test::light_management
