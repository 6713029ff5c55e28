#pragma once

#include "domain/light_management/building_structure/dxf_import/import_result.h"

#include <nlohmann/json.hpp>

namespace tools {

// The parts of an import result as JSON, fields in the order of the records; lengths in metres.
nlohmann::ordered_json roomJson(const domain::Room& room);
nlohmann::ordered_json metaDataJson(const domain::ProjectMetaData& metaData);

} // namespace tools
