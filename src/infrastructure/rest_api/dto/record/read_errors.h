#pragma once

#include "infrastructure/rest_api/dto/record/json.h"
#include "infrastructure/rest_api/dto/record/read_path.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dto {

// The three ways a read can fail. The transport tells them apart: a type error becomes the domain
// error "wrong object type", a format error is logged with the body, an enum argument error passes on.
// No message ever carries a field's value (secrets), only paths, keys and JSON type names; the one
// exception is the offending value of an enum, which names a value of a public table.

// A value of the wrong JSON type, or a missing or null value that the record requires.
class JsonTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Text that is not JSON, or a union discriminator that no variant takes.
class JsonFormatError : public std::runtime_error
{
public:
    explicit JsonFormatError(const std::string& message, std::string key = {}, std::string unionName = {});

    // For a union: the discriminator key and the union's name; empty otherwise.
    const std::string& key() const { return key_; }
    const std::string& unionName() const { return unionName_; }

private:
    std::string key_;
    std::string unionName_;
};

// An enum value outside its table, or a missing value for an enum field that has no default.
class EnumArgumentError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

[[noreturn]] void throwTypeError(const ReadPath& at, std::string_view expected, const Json& found);
[[noreturn]] void throwMissing(const ReadPath& at, std::string_view expected);
[[noreturn]] void throwUnknownEnumValue(const Json& value, const std::vector<std::string>& supported);
[[noreturn]] void throwMissingEnumValue(const std::vector<std::string>& supported);
[[noreturn]] void throwInvalidUnionType(std::string_view key, std::string_view unionName, const Json* value);

} // namespace dto
