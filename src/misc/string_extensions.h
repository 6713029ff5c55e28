#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace foundation {

// Decodes a text that must hold a JSON object, keeping its key order. Malformed JSON throws the decoder's
// nlohmann::json::parse_error; any other kind of value throws nlohmann::json::type_error.
nlohmann::ordered_json toJson(const QString& text);

// Whether the lower-cased text contains the lower-cased `other`.
bool containsIgnoreCase(const QString& text, const QString& other);

} // namespace foundation
