#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <string>

namespace foundation {

// The value under `key`, which must be there and be a text (getString) or a bool (getBool); otherwise
// nlohmann::json::type_error, the error every JSON reader of the system reports as a wrong object type.
QString getString(const nlohmann::ordered_json& map, const std::string& key);
bool getBool(const nlohmann::ordered_json& map, const std::string& key);

} // namespace foundation
