#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/building_structure/dxf_import/import_result.h"

#include <QString>

namespace app {

// The one-floor building a light plan describes, not yet stored: empty ids for building and floor, the
// plan's rooms in their order. Names from the plan are cleaned, so what the summary shows is what the
// controller stores and what the import target is matched by.
class ImportedBuilding
{
public:
    static constexpr qsizetype nameLimit = 40;

    ImportedBuilding() = delete;

    static domain::Building fromResult(const domain::ImportResult& result);
    // Control characters become blanks; the text is trimmed and cut to `nameLimit` UTF-16 units, never
    // between the two halves of a surrogate pair.
    static QString cleanName(const QString& text);
};

} // namespace app
