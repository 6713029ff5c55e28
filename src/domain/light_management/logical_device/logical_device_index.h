#pragma once

#include "domain/light_management/logical_device/logical_device.h"
#include "foundation/containers/ordered_set.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace domain {

// A list of logical devices looked up by id, built once: a physical device's logical device is then found
// through its few ids instead of by a walk over the whole list. Copies share their data.
class LogicalDeviceIndex
{
public:
    LogicalDeviceIndex() = default;
    explicit LogicalDeviceIndex(const foundation::OrderedSet<LogicalDeviceValue>& devices);

    // Of the listed devices whose id is among `ids`, the first in the list's order.
    std::optional<LogicalDeviceValue> firstOf(const foundation::OrderedSet<QString>& ids) const;

private:
    QList<LogicalDeviceValue> m_devices;
    // Where the first device of each id stands in the list.
    QHash<QString, qsizetype> m_positions;
};

} // namespace domain
