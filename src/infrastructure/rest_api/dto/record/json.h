#pragma once

#include <nlohmann/json.hpp>

namespace dto {

// Wire records keep the controller's key order and tell 5 from 5.0, hence the ordered variant.
using Json = nlohmann::ordered_json;

} // namespace dto
