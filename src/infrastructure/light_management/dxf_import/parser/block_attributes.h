#pragma once

#include "infrastructure/light_management/dxf_import/parser/ac_db_entity.h"

#include <optional>
#include <string_view>
#include <vector>

namespace infra {

// The attributes of one INSERT: tag to value, merged from the entities that the INSERT owns.
class BlockAttributes {
public:
    // Merges the attribute maps of the entities after position `insert` as long as each is owned by the
    // INSERT (its owner equals the INSERT's handle); a later tag replaces an earlier one.
    static BlockAttributes findAttributes(const std::vector<AcDbEntity>& entities, std::size_t insert);

    bool has(std::string_view tag) const;
    // The value, or "" when the tag is absent.
    std::string_view getStringValue(std::string_view tag) const;
    // The value read as a number; 0 when absent, empty or no number.
    double getNumber(std::string_view tag) const;

private:
    const DxfAttribute* find(std::string_view tag) const;

    std::vector<DxfAttribute> m_attributes;
};

} // namespace infra
