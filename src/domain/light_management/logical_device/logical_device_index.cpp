#include "domain/light_management/logical_device/logical_device_index.h"

namespace domain {

LogicalDeviceIndex::LogicalDeviceIndex(const foundation::OrderedSet<LogicalDeviceValue>& devices)
{
    m_devices.reserve(static_cast<qsizetype>(devices.size()));
    m_positions.reserve(static_cast<qsizetype>(devices.size()));
    for (const LogicalDeviceValue& device : devices) {
        if (!m_positions.contains(device->id()))
            m_positions.insert(device->id(), m_devices.size());
        m_devices.append(device);
    }
}

std::optional<LogicalDeviceValue> LogicalDeviceIndex::firstOf(
    const foundation::OrderedSet<QString>& ids) const
{
    std::optional<qsizetype> first;
    for (const QString& id : ids) {
        const auto found = m_positions.constFind(id);
        if (found != m_positions.constEnd() && (!first || *found < *first))
            first = *found;
    }
    if (!first)
        return std::nullopt;
    return m_devices.at(*first);
}

} // namespace domain
