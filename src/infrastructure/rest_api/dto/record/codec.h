/*
 * Converts between JSON and C++ values with one codec per type, and gives the same types their
 * text form, equality and hash. A record hands its members to codecs, and lists, maps and unions
 * call the codecs or record functions of their parts in turn. Lists and maps extend the ReadPath
 * at each step, so that an error can tell where it arose. Null has to be handled before read is
 * called, as the list and map codecs do. Equality and hash belong together: a change to one must
 * keep equal values hashing alike.
 */
#pragma once

#include "foundation/containers/ordered_map.h"
#include "infrastructure/rest_api/dto/record/enum_table.h"
#include "infrastructure/rest_api/dto/record/field.h"
#include "infrastructure/rest_api/dto/record/json.h"
#include "infrastructure/rest_api/dto/record/read_errors.h"
#include "infrastructure/rest_api/dto/record/text_form.h"
#include "infrastructure/rest_api/dto/record/union_table.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// How each wire type is read, written, printed, compared and hashed. A codec has:
//   expected            what a type error says was expected ("a text")
//   read(json, path)    the value from a JSON value that is not null; throws on a mismatch
//   write(value)        the JSON value
//   text(out, value)    appends the text form
//   equal(a, b), hash(value)
// A field may name another codec (Field::codec) to convert its value in its own way.

namespace dto {

// Mixes one more hash into a running one. The two arguments are treated differently, so chaining
// calls over a list makes the order of its elements count. Where order must not count, as for
// maps, the callers add up separate results instead.
inline std::size_t combineHash(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// A JSON integer (no fraction, no exponent) that fits 64 signed bits.
inline std::optional<qint64> jsonInteger(const Json& value)
{
    // Has to come before the signed test, because the JSON library also reports unsigned numbers
    // as integers. 9223372036854775807 is the largest value that passes; 9223372036854775808 gives
    // nullopt here, whereas a plain conversion would turn it negative.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    // Real numbers end here as well, so 5.0 is not an integer although its value is whole.
    return std::nullopt;
}

// Declared ahead because records and codecs use each other: Codec<R> below calls these functions,
// and the fields of a record go back through codecs. Code that instantiates them also needs their
// definitions.
template <WireRecord R> R readRecord(const Json& object, const ReadPath& at);
template <WireRecord R> Json writeRecord(const R& record);
template <WireRecord R> void appendRecordText(QString& out, const R& record);
template <WireRecord R> bool recordEquals(const R& a, const R& b);
template <WireRecord R> std::size_t recordHash(const R& record);

// Text is a UTF-8 std::string on the JSON side and a UTF-16 QString in memory, so reading and
// writing both convert.
template <> struct Codec<QString>
{
    static constexpr std::string_view expected = "a text";
    static QString read(const Json& value, const ReadPath& at)
    {
        // Without this test get_ref would throw the library's own type error, which knows nothing
        // of the path.
        if (!value.is_string())
            throwTypeError(at, expected, value);
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    static Json write(const QString& value) { return value.toStdString(); }
    static void text(QString& out, const QString& value) { out += value; }
    static bool equal(const QString& a, const QString& b) { return a == b; }
    static std::size_t hash(const QString& value) { return qHash(value); }
};

template <> struct Codec<qint64>
{
    static constexpr std::string_view expected = "an integer";
    static qint64 read(const Json& value, const ReadPath& at)
    {
        if (const std::optional<qint64> number = jsonInteger(value))
            return *number;
        // An unsigned number gets here only when it is above the signed range, so the message asks
        // for 64 bits instead of denying that the value is an integer.
        throwTypeError(at, value.is_number_unsigned() ? "a 64-bit integer" : expected, value);
    }
    static Json write(qint64 value) { return std::int64_t(value); }
    static void text(QString& out, qint64 value) { appendInteger(out, value); }
    static bool equal(qint64 a, qint64 b) { return a == b; }
    static std::size_t hash(qint64 value) { return std::hash<qint64> {}(value); }
};

template <> struct Codec<double>
{
    static constexpr std::string_view expected = "a number";
    static double read(const Json& value, const ReadPath& at)
    {
        // Integers are numbers too, so 3 is accepted and read as 3.0.
        if (!value.is_number())
            throwTypeError(at, expected, value);
        return value.get<double>();
    }
    static Json write(double value) { return value; }
    static void text(QString& out, double value) { appendReal(out, value); }
    // Plain floating-point comparison without tolerance; a NaN does not equal its own copy.
    static bool equal(double a, double b) { return a == b; }
    // 0.0 and -0.0 are equal, so they must hash alike.
    static std::size_t hash(double value) { return value == 0.0 ? 0 : std::hash<double> {}(value); }
};

template <> struct Codec<bool>
{
    static constexpr std::string_view expected = "a bool";
    static bool read(const Json& value, const ReadPath& at)
    {
        // Nothing is converted: 0, 1 and "true" are rejected.
        if (!value.is_boolean())
            throwTypeError(at, expected, value);
        return value.get<bool>();
    }
    static Json write(bool value) { return value; }
    static void text(QString& out, bool value) { appendBool(out, value); }
    static bool equal(bool a, bool b) { return a == b; }
    static std::size_t hash(bool value) { return value ? 1 : 2; }
};

// An untyped field: any JSON value, kept as read. Objects compare member by member regardless of
// their order, numbers by value (5 equals 5.0).
template <> struct Codec<Json>
{
    static constexpr std::string_view expected = "a value";
    static Json read(const Json& value, const ReadPath&) { return value; }
    static Json write(const Json& value) { return value; }
    static void text(QString& out, const Json& value) { appendJson(out, value); }
    static bool equal(const Json& a, const Json& b);
    static std::size_t hash(const Json& value);
};

// An enum travels as a number or as a text, decided per table entry, so one table may mix both.
// Reading and writing scan the table from the front. If two entries share an enum value, reading
// accepts either wire form, while writing and printing use the first.
template <WireEnum E> struct Codec<E>
{
    using Table = EnumTable<E>;
    static constexpr std::string_view expected = "an enum value";

    static const std::vector<std::string>& supported()
    {
        // Built on the first call and kept for later ones; the list serves the error messages,
        // while matching works on the table itself.
        static const std::vector<std::string> values = [] {
            std::vector<std::string> out;
            for (const auto& entry : Table::entries)
                out.push_back(entry.numeric ? std::to_string(entry.number) : std::string(entry.text));
            return out;
        }();
        return values;
    }

    static E read(const Json& value, const ReadPath&)
    {
        for (const auto& entry : Table::entries) {
            // For a value that is no 64-bit integer jsonInteger gives nullopt, which equals no
            // number, so a text or a fraction cannot match a numeric entry.
            const bool matches = entry.numeric
                ? jsonInteger(value) == entry.number
                : value.is_string() && value.get_ref<const std::string&>() == entry.text;
            if (matches)
                return entry.value;
        }
        throwUnknownEnumValue(value, supported());
    }
    // Reports an absent value together with the supported ones; it does not return.
    [[noreturn]] static void missing(const ReadPath&) { throwMissingEnumValue(supported()); }

    static const auto& entryOf(E value)
    {
        for (const auto& entry : Table::entries) {
            if (entry.value == value)
                return entry;
        }
        // A value outside the table is written and printed as the first entry, so a table needs at
        // least one entry.
        return Table::entries.front();
    }
    static Json write(E value)
    {
        const auto& entry = entryOf(value);
        return entry.numeric ? Json(entry.number) : Json(std::string(entry.text));
    }
    static void text(QString& out, E value)
    {
        // Prints the table's name, a dot and the entry's name, not the wire value. The length is
        // passed along because a string_view need not end in a null character.
        out += QLatin1StringView(Table::name.data(), qsizetype(Table::name.size()));
        out += u'.';
        const std::string_view name = entryOf(value).name;
        out += QLatin1StringView(name.data(), qsizetype(name.size()));
    }
    static bool equal(E a, E b) { return a == b; }
    static std::size_t hash(E value)
    {
        return std::hash<std::underlying_type_t<E>> {}(static_cast<std::underlying_type_t<E>>(value));
    }
};

template <WireRecord R> struct Codec<R>
{
    static constexpr std::string_view expected = "an object";
    static R read(const Json& value, const ReadPath& at)
    {
        // Checked here so that readRecord can count on an object; the union codec does the same
        // before it reads an alternative.
        if (!value.is_object())
            throwTypeError(at, expected, value);
        return readRecord<R>(value, at);
    }
    static Json write(const R& value) { return writeRecord(value); }
    static void text(QString& out, const R& value) { appendRecordText(out, value); }
    static bool equal(const R& a, const R& b) { return recordEquals(a, b); }
    static std::size_t hash(const R& value) { return recordHash(value); }
};

// A list: a JSON array whose every element is read as T, in order; a null element fails. A field
// whose elements need a converter of their own names ListCodec<T, ThatConverter> as its codec.
template <typename T, typename ElementCodec = Codec<T>> struct ListCodec
{
    using Element = ElementCodec;
    static constexpr std::string_view expected = "an array";
    static QList<T> read(const Json& value, const ReadPath& at)
    {
        if (!value.is_array())
            throwTypeError(at, expected, value);
        QList<T> out;
        out.reserve(qsizetype(value.size()));
        std::ptrdiff_t index = 0;
        for (const Json& element : value) {
            // Counts from zero, so a fault in the third element is reported under index 2.
            const ReadPath here = at.element(index++);
            // Element::read must not be given null, so null is refused first, and the message
            // names what the element should have been.
            if (element.is_null())
                throwTypeError(here, Element::expected, element);
            out.push_back(Element::read(element, here));
        }
        return out;
    }
    static Json write(const QList<T>& value)
    {
        // A default Json is null; starting from an array makes an empty list come out as [].
        Json out = Json::array();
        for (const T& element : value)
            out.push_back(Element::write(element));
        return out;
    }
    // Texts a and b print as [a, b] without quotes, so the form is for people and cannot be parsed
    // back reliably.
    static void text(QString& out, const QList<T>& value)
    {
        out += u'[';
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (i > 0)
                out += u", ";
            Element::text(out, value[i]);
        }
        out += u']';
    }
    static bool equal(const QList<T>& a, const QList<T>& b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (!Element::equal(a[i], b[i]))
                return false;
        }
        return true;
    }
    static std::size_t hash(const QList<T>& value)
    {
        // An empty list hashes to this start value; each element is then chained in, so order
        // counts, as it does in equal.
        std::size_t seed = 0x4c697374;
        for (const T& element : value)
            seed = combineHash(seed, Element::hash(element));
        return seed;
    }
};

// Takes everything from ListCodec with the default element codec. A list of lists works the same
// way, as the inner list finds its codec here again.
template <typename T> struct Codec<QList<T>> : ListCodec<T>
{
};

// A map of text to V: a JSON object, every member read as V, key order kept.
template <typename V> struct Codec<foundation::OrderedMap<QString, V>>
{
    using Map = foundation::OrderedMap<QString, V>;
    using Value = Codec<V>;
    static constexpr std::string_view expected = "an object";
    static Map read(const Json& value, const ReadPath& at)
    {
        if (!value.is_object())
            throwTypeError(at, expected, value);
        Map out;
        for (const auto& [key, member] : value.items()) {
            const ReadPath here = at.child(key);
            // As with list elements, null is refused before the value codec sees it, here with the
            // key in the path.
            if (member.is_null())
                throwTypeError(here, Value::expected, member);
            out.insert(QString::fromStdString(key), Value::read(member, here));
        }
        return out;
    }
    static Json write(const Map& value)
    {
        // Starts as an object so that an empty map is written as {} and not as null.
        Json out = Json::object();
        for (const auto& [key, member] : value)
            out[key.toStdString()] = Value::write(member);
        return out;
    }
    static void text(QString& out, const Map& value)
    {
        out += u'{';
        bool first = true;
        for (const auto& [key, member] : value) {
            if (!first)
                out += u", ";
            first = false;
            out += key;
            out += u": ";
            Value::text(out, member);
        }
        out += u'}';
    }
    static bool equal(const Map& a, const Map& b)
    {
        // Needed for correctness, not just speed: the loop only looks up the keys of a, so a
        // smaller map contained in b would otherwise pass as equal.
        if (a.size() != b.size())
            return false;
        for (const auto& [key, member] : a) {
            const V* other = b.find(key);
            if (!other || !Value::equal(member, *other))
                return false;
        }
        return true;
    }
    // Independent of the order of the entries, as equality is.
    static std::size_t hash(const Map& value)
    {
        std::size_t sum = 0x4d6170;
        for (const auto& [key, member] : value)
            sum += combineHash(qHash(key), Value::hash(member));
        return sum;
    }
};

// A union: the first variant whose tag equals the discriminator value, else the fallback variant
// (the first alternative) when the union has one, else a format error.
template <WireUnion U> struct Codec<U>
{
    using Table = UnionTable<U>;
    static constexpr std::string_view expected = "an object";
    static constexpr std::size_t count = std::variant_size_v<U>;

    // Selects the alternative by position, which is known at compile time, and reads the object as
    // that record type.
    template <std::size_t I> static U readAlternative(const Json& value, const ReadPath& at)
    {
        return U(std::in_place_index<I>, readRecord<std::variant_alternative_t<I, U>>(value, at));
    }

    // Tests one tag per recursion step, because the type to read depends on the compile-time index
    // I. With a fallback the search starts at 1, so the tag of alternative 0 is not tested. For
    // three alternatives with a fallback, 1 and 2 are tried; then I = 3 equals count and
    // alternative 0 is read.
    template <std::size_t I = (Table::hasFallback ? 1 : 0)>
    static U readMatching(const Json& value, const Json* tag, const ReadPath& at)
    {
        if constexpr (I < count) {
            if (tag && tag->is_string() && tag->get_ref<const std::string&>() == Table::tags[I])
                return readAlternative<I>(value, at);
            return readMatching<I + 1>(value, tag, at);
        } else {
            if constexpr (Table::hasFallback)
                return readAlternative<0>(value, at);
            else
                throwInvalidUnionType(Table::key, Table::name, tag);
        }
    }

    static U read(const Json& value, const ReadPath& at)
    {
        if (!value.is_object())
            throwTypeError(at, expected, value);
        const auto found = value.find(Table::key);
        // A missing discriminator and a null one both become a null pointer. One that is not a
        // text keeps its pointer but matches no tag, so all three cases end in the fallback or the
        // error.
        const Json* tag = found == value.end() || found->is_null() ? nullptr : &*found;
        return readMatching(value, tag, at);
    }
    static Json write(const U& value)
    {
        return std::visit([](const auto& variant) { return writeRecord(variant); }, value);
    }
    static void text(QString& out, const U& value)
    {
        std::visit([&out](const auto& variant) { appendRecordText(out, variant); }, value);
    }
    static bool equal(const U& a, const U& b)
    {
        // Must come first: std::get below throws when b holds another alternative than a.
        if (a.index() != b.index())
            return false;
        return std::visit(
            [&b](const auto& variant) {
                // Fetching by type compiles only while each alternative type occurs once in the
                // union.
                return recordEquals(variant, std::get<std::remove_cvref_t<decltype(variant)>>(b));
            },
            a);
    }
    static std::size_t hash(const U& value)
    {
        // The index is mixed in because equality demands the same alternative, so records of
        // different types with like contents usually hash apart.
        return combineHash(
            value.index(), std::visit([](const auto& variant) { return recordHash(variant); }, value));
    }
};

} // namespace dto
