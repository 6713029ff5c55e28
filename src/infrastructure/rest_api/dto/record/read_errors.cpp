/*
 * Words the messages for failed reads and throws the matching exception type. Type errors begin
 * with the path of the value, enum errors end with the supported values, and a union error carries
 * its key and union name beside the message.
 */
#include "infrastructure/rest_api/dto/record/read_errors.h"

#include "infrastructure/rest_api/dto/record/text_form.h"

namespace dto {
namespace {

std::string typeName(const Json& value)
{
    // Floats must be tested first because is_number() holds for them too: 5.0 gives "a real
    // number", 5 "an integer".
    if (value.is_number_float())
        return "a real number";
    if (value.is_number())
        return "an integer";
    if (value.is_string())
        return "a text";
    if (value.is_boolean())
        return "a bool";
    if (value.is_array())
        return "an array";
    if (value.is_object())
        return "an object";
    return "null";
}

std::string joined(const std::vector<std::string>& values)
{
    std::string out;
    for (const std::string& value : values) {
        if (!out.empty())
            out += ", ";
        out += value;
    }
    return out;
}

} // namespace

JsonFormatError::JsonFormatError(const std::string& message, std::string key, std::string unionName)
    : std::runtime_error(message)
    , key_(std::move(key))
    , unionName_(std::move(unionName))
{
}

void throwTypeError(const ReadPath& at, std::string_view expected, const Json& found)
{
    throw JsonTypeError(at.text() + ": expected " + std::string(expected) + ", found " + typeName(found));
}

// An absent value reads "found nothing", whereas a null passed to throwTypeError() reads "found
// null".
void throwMissing(const ReadPath& at, std::string_view expected)
{
    throw JsonTypeError(at.text() + ": expected " + std::string(expected) + ", found nothing");
}

void throwUnknownEnumValue(const Json& value, const std::vector<std::string>& supported)
{
    throw EnumArgumentError(
        '`' + jsonText(value).toStdString() + "` is not one of the supported values: " + joined(supported));
}

void throwMissingEnumValue(const std::vector<std::string>& supported)
{
    throw EnumArgumentError("A value must be provided. Supported values: " + joined(supported));
}

// A null pointer stands for a missing discriminator and is shown as "null". The key and union name
// are available only through the exception's accessors, not in its text.
void throwInvalidUnionType(std::string_view key, std::string_view unionName, const Json* value)
{
    const std::string shown = value ? jsonText(*value).toStdString() : std::string("null");
    throw JsonFormatError("Invalid union type \"" + shown + "\"!", std::string(key), std::string(unionName));
}

} // namespace dto
