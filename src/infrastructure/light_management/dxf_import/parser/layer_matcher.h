#pragma once

#include "infrastructure/light_management/dxf_import/parser/ac_db_entity.h"
#include "infrastructure/light_management/dxf_import/parser/group_code_categories.h"

#include <string_view>
#include <unordered_map>

namespace infra {

// Tells whether an entity is on a layer of a prefix; each layer name of the plan is looked at once.
class LayerMatcher
{
public:
    LayerMatcher(const GroupCodeCategories& categories, std::string_view prefix)
        : m_categories(categories)
        , m_prefix(prefix)
    {
    }

    bool operator()(const AcDbEntity& entity) const
    {
        const auto [known, added] = m_matches.try_emplace(entity.layer, false);
        if (added)
            known->second = m_categories.text(entity.layer).starts_with(m_prefix);
        return known->second;
    }

private:
    const GroupCodeCategories& m_categories;
    std::string_view m_prefix;
    mutable std::unordered_map<DxfValuePool::Id, bool> m_matches;
};

} // namespace infra
