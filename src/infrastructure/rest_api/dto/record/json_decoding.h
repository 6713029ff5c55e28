#pragma once

#include "infrastructure/rest_api/dto/record/json.h"

#include <string_view>

namespace dto {

// Decodes a body as JSON; text that is not JSON throws JsonFormatError. The message gives only the
// position of the fault, never a piece of the body (which may hold a password or a key).
// A large text is decoded on several threads.
Json decodeJson(std::string_view text);

// The same, always in one pass on the calling thread.
Json decodeJsonInOnePass(std::string_view text);

} // namespace dto
