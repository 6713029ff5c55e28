#pragma once

#include "infrastructure/light_management/dxf_import/parser/ac_db_entity.h"
#include "infrastructure/light_management/dxf_import/parser/group_code_categories.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace infra {

// The attributes of one INSERT: tag to value, merged from the entities that the INSERT owns.
class BlockAttributes
{
public:
    // Merges the attribute maps of the entities after position `insert` as long as each is owned by the
    // INSERT (its owner equals the INSERT's handle); a later tag replaces an earlier one.
    static BlockAttributes findAttributes(
        const GroupCodeCategories& categories, const std::vector<AcDbEntity>& entities, std::size_t insert);

    bool has(DxfAttributeTag tag) const { return value(tag).has_value(); }
    // The value, or "" when the tag is absent.
    std::string_view getStringValue(DxfAttributeTag tag) const
    {
        return value(tag).value_or(std::string_view());
    }
    // The value read as a number; 0 when absent, empty or no number.
    double getNumber(DxfAttributeTag tag) const;

private:
    const std::optional<std::string_view>& value(DxfAttributeTag tag) const
    {
        return m_values[static_cast<std::size_t>(tag)];
    }

    std::array<std::optional<std::string_view>, dxfAttributeTagNames.size()> m_values;
};

} // namespace infra
