#include "infrastructure/light_management/dxf_import/parser/block_attributes.h"

#include "infrastructure/light_management/dxf_import/parser/dxf_numbers.h"

#include <algorithm>

namespace infra {

BlockAttributes BlockAttributes::findAttributes(const std::vector<AcDbEntity>& entities, std::size_t insert)
{
    BlockAttributes attributes;
    const std::string_view handle = entities[insert].handle;
    for (std::size_t i = insert + 1; i < entities.size() && entities[i].owner == handle; ++i) {
        if (!entities[i].attribute)
            continue;
        const DxfAttribute& attribute = *entities[i].attribute;
        auto known = std::find_if(attributes.m_attributes.begin(), attributes.m_attributes.end(),
            [&](const DxfAttribute& a) { return a.tag == attribute.tag; });
        if (known == attributes.m_attributes.end())
            attributes.m_attributes.push_back(attribute);
        else
            known->value = attribute.value;
    }
    return attributes;
}

bool BlockAttributes::has(std::string_view tag) const
{
    return find(tag) != nullptr;
}

std::string_view BlockAttributes::getStringValue(std::string_view tag) const
{
    const DxfAttribute* attribute = find(tag);
    return attribute ? attribute->value : std::string_view();
}

double BlockAttributes::getNumber(std::string_view tag) const
{
    return dxf_numbers::toDouble(getStringValue(tag));
}

const DxfAttribute* BlockAttributes::find(std::string_view tag) const
{
    const auto found = std::find_if(m_attributes.begin(), m_attributes.end(), [&](const DxfAttribute& a) { return a.tag == tag; });
    return found == m_attributes.end() ? nullptr : &*found;
}

} // namespace infra
