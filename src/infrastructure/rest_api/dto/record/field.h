#pragma once

#include <concepts>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace dto {

template <typename T> struct Codec;

// What the reader does when a key is absent or holds null.
enum class Presence {
    required, // the read fails
    nullable, // the field stays empty (the member is a std::optional)
    defaulted, // the field keeps the value that the record's member initializer gives it
};

// When the writer puts a key into the object.
enum class WriteRule {
    always, // every time; an empty optional as null
    whenSet, // only while the optional holds a value
    never, // read only: kept from the controller's answer, never sent back
};

template <typename T> struct IsOptional : std::false_type
{
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};
template <typename T> inline constexpr bool isOptional = IsOptional<T>::value;

template <typename T> struct ValueOf
{
    using type = T;
};
template <typename T> struct ValueOf<std::optional<T>>
{
    using type = T;
};
template <typename T> using ValueOfT = typename ValueOf<T>::type;

// One line of a record's field table: JSON key, member, rules. Built by required(), nullable(),
// defaulted() or unionTag() and refined by the modifiers, e.g.
//     dto::required("clients", &NetworkClientData::networks).named("networks")
//     dto::nullable("address", &Config::address).whenSet()
//     dto::required("psk", &NetworkClientData::psk).secret()
template <typename Record, typename Member, typename ValueCodec = Codec<ValueOfT<Member>>> struct Field
{
    using RecordType = Record;
    using MemberType = Member;
    using ValueType = ValueOfT<Member>;
    using CodecType = ValueCodec;

    std::string_view key;
    std::string_view name; // the field name of the text form; the key unless named() says otherwise
    Member Record::*member;
    Presence presence = Presence::required;
    WriteRule writeRule = WriteRule::always;
    bool isSecret = false; // hidden from the text form
    bool isUnionTag = false; // a union's hidden discriminator: no part of equality, hash or text form

    constexpr Field named(std::string_view fieldName) const
    {
        Field copy = *this;
        copy.name = fieldName;
        return copy;
    }

    constexpr Field whenSet() const requires isOptional<Member>
    {
        Field copy = *this;
        copy.writeRule = WriteRule::whenSet;
        return copy;
    }

    constexpr Field readOnly() const
    {
        Field copy = *this;
        copy.writeRule = WriteRule::never;
        return copy;
    }

    constexpr Field secret() const
    {
        Field copy = *this;
        copy.isSecret = true;
        return copy;
    }

    // Reads and writes the value with another codec than the one of its type (a converter of its own).
    template <typename OtherCodec> constexpr Field<Record, Member, OtherCodec> codec() const
    {
        return { key, name, member, presence, writeRule, isSecret, isUnionTag };
    }
};

// Absent or null fails the read (an enum field: with an argument error listing its values).
template <typename Record, typename Member>
constexpr Field<Record, Member> required(std::string_view key, Member Record::*member)
{
    return { key, key, member, Presence::required };
}

// Absent or null leaves the optional empty; it is written as null unless whenSet() is given.
template <typename Record, typename Value>
constexpr Field<Record, std::optional<Value>> nullable(
    std::string_view key, std::optional<Value> Record::*member)
{
    return { key, key, member, Presence::nullable };
}

// Absent or null keeps the member initializer's value, so the record's default and the reader's agree.
template <typename Record, typename Member>
constexpr Field<Record, Member> defaulted(std::string_view key, Member Record::*member)
{
    return { key, key, member, Presence::defaulted };
}

// The hidden discriminator of a union variant: read from the key when present, else the member
// initializer's value (the variant's own tag); declare it last, the writer puts it last.
template <typename Record, typename Member>
constexpr Field<Record, Member> unionTag(std::string_view key, Member Record::*member)
{
    return { key, key, member, Presence::defaulted, WriteRule::always, false, true };
}

// A wire record: a default-constructible struct with a name and a field table, e.g.
//     struct TxtRecord {
//         QString key;
//         QString value;
//         static constexpr std::string_view recordName = "TxtRecord";
//         static auto fields() { return std::tuple { dto::required("key", &TxtRecord::key), ... }; }
//     };
template <typename R>
concept WireRecord = std::default_initializable<R> && requires
{
    {
        R::recordName
        } -> std::convertible_to<std::string_view>;
    R::fields();
};

// A record that only travels to the controller declares `static constexpr bool writeOnly = true;`
// and then has no reader.
template <typename R>
concept ReadableRecord = WireRecord<R> && !requires
{
    requires R::writeOnly;
};

// The field table of a record, built once.
// A record that equals another of its kind exactly when one field (its id) is equal declares
// `static constexpr auto identity = &R::id;`; equality and hash then look at that field only.
template <typename R>
concept IdentifiedRecord = WireRecord<R> && requires
{
    R::identity;
};

template <WireRecord R> const auto& fieldTable()
{
    static const auto table = R::fields();
    return table;
}

template <WireRecord R, typename Visitor> void forEachField(Visitor&& visit)
{
    std::apply([&](const auto&... field) { (visit(field), ...); }, fieldTable<R>());
}

} // namespace dto
