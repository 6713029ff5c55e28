#include "infrastructure/light_management/dxf_import/parser/block_attributes.h"

#include "infrastructure/light_management/dxf_import/parser/dxf_numbers.h"

namespace infra {

BlockAttributes BlockAttributes::findAttributes(
    const GroupCodeCategories& categories, const std::vector<AcDbEntity>& entities, std::size_t insert)
{
    BlockAttributes attributes;
    const DxfValuePool::Id handle = entities[insert].handle;
    for (std::size_t i = insert + 1; i < entities.size() && entities[i].owner == handle; ++i) {
        const AcDbEntity& entity = entities[i];
        if (entity.attributeTag != DxfAttributeTag::none)
            attributes.m_values[static_cast<std::size_t>(entity.attributeTag)]
                = categories.text(entity.attributeValue);
    }
    return attributes;
}

double BlockAttributes::getNumber(DxfAttributeTag tag) const
{
    return dxf_numbers::toDouble(getStringValue(tag));
}

} // namespace infra
