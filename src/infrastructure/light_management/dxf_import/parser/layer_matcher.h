#pragma once

#include "infrastructure/light_management/dxf_import/parser/ac_db_entity.h"
#include "infrastructure/light_management/dxf_import/parser/group_code_categories.h"

#include <cstdint>
#include <string_view>
#include <vector>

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
        // Layer names are pool ids, so the answers sit in a list indexed by them.
        if (entity.layer >= m_matches.size())
            m_matches.resize(entity.layer + 1, Match::unknown);
        Match& match = m_matches[entity.layer];
        if (match == Match::unknown)
            match = m_categories.text(entity.layer).starts_with(m_prefix) ? Match::yes : Match::no;
        return match == Match::yes;
    }

private:
    enum class Match : std::uint8_t { unknown, yes, no };

    const GroupCodeCategories& m_categories;
    std::string_view m_prefix;
    mutable std::vector<Match> m_matches;
};

} // namespace infra
