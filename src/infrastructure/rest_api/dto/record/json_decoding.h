#pragma once

#include "infrastructure/rest_api/dto/record/json.h"

#include <string_view>

namespace dto {

// Decodes a body as JSON; text that is not JSON throws JsonFormatError. The message gives only the
// position of the fault, never a piece of the body (which may hold a password or a key).
Json decodeJson(std::string_view text);

} // namespace dto
