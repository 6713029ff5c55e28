#include "infrastructure/rest_api/dto/record/json_decoding.h"

#include "infrastructure/rest_api/dto/record/read_errors.h"

#include <string>

namespace dto {

Json decodeJson(std::string_view text)
{
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw JsonFormatError("Not JSON: syntax error at byte " + std::to_string(error.byte));
    } catch (const Json::out_of_range&) {
        throw JsonFormatError("Not JSON: a number beyond the range of a double");
    }
}

} // namespace dto
