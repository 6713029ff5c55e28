#include "infrastructure/light_management/dxf_import/parser/device_parser.h"

#include "infrastructure/light_management/dxf_import/parser/dxf_layers.h"
#include "infrastructure/light_management/dxf_import/parser/layer_matcher.h"

#include <algorithm>

namespace infra {

namespace {

bool isDeviceOn(const LayerMatcher& onLayer, const AcDbEntity& entity)
{
    return entity.isInsert() && onLayer(entity);
}

void parseDevicesByLayer(const std::vector<AcDbEntity>& entities, const LayerMatcher& onLayer,
    domain::DeviceType type, std::vector<DxfDevice>& devices)
{
    for (const AcDbEntity& entity : entities) {
        if (isDeviceOn(onLayer, entity))
            devices.push_back({ entity.x, entity.y, entity.z, type });
    }
}

std::size_t countDevicesOn(const std::vector<AcDbEntity>& entities, const LayerMatcher& onLayer)
{
    return static_cast<std::size_t>(std::count_if(entities.begin(), entities.end(),
        [&](const AcDbEntity& entity) { return isDeviceOn(onLayer, entity); }));
}

} // namespace

std::vector<DxfDevice> DeviceParser::parse(
    const GroupCodeCategories& categories, const std::vector<AcDbEntity>& entities)
{
    const LayerMatcher onLuminaireLayer(categories, dxf_layers::luminaire);
    const LayerMatcher onSensorLayer(categories, dxf_layers::sensor);
    // Counted first: this is the largest list the parse builds, and while the entities are still held a
    // doubling would briefly need the list one and a half times over.
    std::vector<DxfDevice> devices;
    devices.reserve(countDevicesOn(entities, onLuminaireLayer) + countDevicesOn(entities, onSensorLayer));
    parseDevicesByLayer(entities, onLuminaireLayer, domain::DeviceType::light, devices);
    parseDevicesByLayer(entities, onSensorLayer, domain::DeviceType::basicSensor, devices);
    return devices;
}

} // namespace infra
