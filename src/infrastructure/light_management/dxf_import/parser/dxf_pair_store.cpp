#include "infrastructure/light_management/dxf_import/parser/dxf_pair_store.h"

#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"

#include <limits>

namespace infra {

int DxfPairStore::append(int code, std::string_view value)
{
    if (m_codes.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw DxfImportException(DxfImportError::tooLarge, QStringLiteral("the plan holds too many values"));
    // Group codes of the format fit 16 bits; larger ones are kept as a code that matches no known one.
    const bool fits = code >= std::numeric_limits<std::int16_t>::min() + 1
        && code <= std::numeric_limits<std::int16_t>::max();
    m_codes.push_back(fits ? static_cast<std::int16_t>(code) : std::numeric_limits<std::int16_t>::min());
    m_valueIds.push_back(m_pool.intern(value));
    return static_cast<int>(m_codes.size() - 1);
}

} // namespace infra
