#include "infrastructure/light_management/dxf_import/parser/device_parser.h"

#include "infrastructure/light_management/dxf_import/parser/dxf_layers.h"
#include "infrastructure/light_management/dxf_import/parser/layer_matcher.h"

namespace infra {

namespace {

void parseDevicesByLayer(const GroupCodeCategories& categories, const std::vector<AcDbEntity>& entities,
    std::string_view layerPrefix, domain::DeviceType type, std::vector<DxfDevice>& devices)
{
    const LayerMatcher onLayer(categories, layerPrefix);
    for (const AcDbEntity& entity : entities) {
        if (entity.isInsert() && onLayer(entity))
            devices.push_back({ entity.x, entity.y, entity.z, type });
    }
}

} // namespace

std::vector<DxfDevice> DeviceParser::parse(
    const GroupCodeCategories& categories, const std::vector<AcDbEntity>& entities)
{
    std::vector<DxfDevice> devices;
    parseDevicesByLayer(categories, entities, dxf_layers::luminaire, domain::DeviceType::light, devices);
    parseDevicesByLayer(categories, entities, dxf_layers::sensor, domain::DeviceType::basicSensor, devices);
    return devices;
}

} // namespace infra
