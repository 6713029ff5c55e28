/*
 * Writes plain values as text by appending to a string the caller owns, without clearing it first.
 * appendJson picks the form by JSON type and calls itself for the members of arrays and objects,
 * while jsonText starts it on an empty string.
 */
#include "infrastructure/rest_api/dto/record/text_form.h"

#include "foundation/text/text_of.h"

namespace dto {

void appendReal(QString& out, double value)
{
    out += foundation::doubleText(value);
}

void appendInteger(QString& out, std::int64_t value)
{
    out += QString::number(value);
}

void appendBool(QString& out, bool value)
{
    out += value ? u"true" : u"false";
}

void appendJson(QString& out, const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        out += u"null";
        return;
    case Json::value_t::string:
        // Neither quotes nor escapes are added, so the string "null" and a JSON null give the same
        // text.
        out += QString::fromStdString(value.get_ref<const std::string&>());
        return;
    case Json::value_t::boolean:
        appendBool(out, value.get<bool>());
        return;
    case Json::value_t::number_integer:
        appendInteger(out, value.get<std::int64_t>());
        return;
    case Json::value_t::number_unsigned:
        // Does not go through appendInteger because an unsigned value can exceed the int64 range:
        // 9223372036854775808 would come out negative.
        out += QString::number(value.get<std::uint64_t>());
        return;
    case Json::value_t::number_float:
        appendReal(out, value.get<double>());
        return;
    case Json::value_t::binary:
        out += u"<binary>";
        return;
    // Nested values recurse into the same string: [1, {"a": null}] becomes "[1, {a: null}]".
    case Json::value_t::array: {
        out += u'[';
        bool first = true;
        for (const Json& element : value) {
            if (!first)
                out += u", ";
            first = false;
            appendJson(out, element);
        }
        out += u']';
        return;
    }
    case Json::value_t::object: {
        out += u'{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first)
                out += u", ";
            first = false;
            out += QString::fromStdString(key);
            out += u": ";
            appendJson(out, member);
        }
        out += u'}';
        return;
    }
    }
}

QString jsonText(const Json& value)
{
    QString out;
    appendJson(out, value);
    return out;
}

} // namespace dto
