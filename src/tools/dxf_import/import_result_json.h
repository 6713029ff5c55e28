#pragma once

#include "domain/light_management/building_structure/dxf_import/import_result.h"

#include <nlohmann/json.hpp>

namespace tools {

// The import result as JSON, fields in the order of the records; lengths in metres.
nlohmann::ordered_json importResultJson(const domain::ImportResult& result);

} // namespace tools
