#include "infrastructure/light_management/device_interfaces/broadcast_lights.h"

#include "infrastructure/light_management/device/device_interface_records.h"

namespace infra {

std::optional<QString> BroadcastLights::of(const dto::LightList& lights, const QString& lineId)
{
    // A list read again meanwhile (its data is no longer the indexed one) is indexed anew. The indexed
    // list is kept, so its data cannot be freed and its address given to a new list.
    if (!m_indexed || m_indexed->devices.constData() != lights.devices.constData()) {
        m_indexed = lights;
        m_ids = device_interface_records::broadcastLightIdsOf(lights);
    }
    const auto found = m_ids.constFind(lineId);
    return found == m_ids.cend() ? std::nullopt : std::make_optional(*found);
}

} // namespace infra
