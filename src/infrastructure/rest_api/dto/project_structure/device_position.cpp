/*
 * Extracts device ids from REST paths.
 */
#include "infrastructure/rest_api/dto/project_structure/device_position.h"

namespace dto {

QStringList DevicePosition::deviceIds() const
{
    QStringList ids;
    ids.reserve(devices.size());
    // Without a slash lastIndexOf gives -1, so mid(0) keeps everything.
    for (const QString& path : devices)
        ids.append(path.mid(path.lastIndexOf(u'/') + 1));
    return ids;
}

} // namespace dto
