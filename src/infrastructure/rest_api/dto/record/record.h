#pragma once

#include "infrastructure/rest_api/dto/record/codec.h"

#include <QString>

#include <cstddef>
#include <optional>

// Reading, writing, equality, hash and text form of every wire record, driven by its field table.
//
//   auto settings = dto::fromJson<dto::EthernetSettings>(json);   // throws one of the read_errors.h kinds
//   dto::Json body = dto::toJson(output);
//   QString shown = dto::toText(settings);                          // EthernetSettings(mode: dhcp, ...)
//   settings == other; qHash(settings);
//
// Reading never returns a partial record: the first failure throws out of the outermost reader.
//
// Declaring a record (see field.h for the rules of a field, enum_table.h and union_table.h for enums and
// unions): a struct whose every member has an initializer (the defaults of defaulted fields), a name and
// a field table in declaration order. Build it with designated initializers: dto::TxtRecord { .key = k }.
// A record declared in a namespace below dto adds `using dto::operator==; using dto::qHash;` there, so
// that argument-dependent look-up finds them.

namespace dto {

namespace detail {

template <typename F, typename Record>
void readField(const F& field, Record& record, const Json& object, const ReadPath& at)
{
    using Member = typename F::MemberType;
    using C = typename F::CodecType;
    const ReadPath here = at.child(field.key);
    const auto found = object.find(field.key);
    if (found != object.end() && !found->is_null()) {
        record.*field.member = C::read(*found, here);
        return;
    }
    switch (field.presence) {
    case Presence::defaulted:
        return;
    case Presence::nullable:
        if constexpr (isOptional<Member>)
            record.*field.member = std::nullopt;
        return;
    case Presence::required:
        if constexpr (requires { C::missing(here); })
            C::missing(here);
        else
            throwMissing(here, C::expected);
    }
}

template <typename F, typename Record> void writeField(const F& field, const Record& record, Json& object)
{
    using C = typename F::CodecType;
    const auto& value = record.*field.member;
    if (field.writeRule == WriteRule::never)
        return;
    if constexpr (isOptional<typename F::MemberType>) {
        if (!value) {
            if (field.writeRule == WriteRule::always)
                object[std::string(field.key)] = nullptr;
            return;
        }
        object[std::string(field.key)] = C::write(*value);
    } else {
        object[std::string(field.key)] = C::write(value);
    }
}

template <typename F, typename Record>
void appendFieldText(const F& field, const Record& record, QString& out)
{
    using C = typename F::CodecType;
    out += QLatin1StringView(field.name.data(), qsizetype(field.name.size()));
    out += u": ";
    const auto& value = record.*field.member;
    if (field.isSecret) {
        out += u"***";
    } else if constexpr (isOptional<typename F::MemberType>) {
        if (value)
            C::text(out, *value);
        else
            out += u"null";
    } else {
        C::text(out, value);
    }
}

template <typename F, typename Record> bool fieldEquals(const F& field, const Record& a, const Record& b)
{
    using C = typename F::CodecType;
    const auto& left = a.*field.member;
    const auto& right = b.*field.member;
    if constexpr (isOptional<typename F::MemberType>) {
        if (!left || !right)
            return !left && !right;
        return C::equal(*left, *right);
    } else {
        return C::equal(left, right);
    }
}

template <typename F, typename Record> std::size_t fieldHash(const F& field, const Record& record)
{
    using C = typename F::CodecType;
    const auto& value = record.*field.member;
    if constexpr (isOptional<typename F::MemberType>)
        return value ? C::hash(*value) : 0x6e756c6c;
    else
        return C::hash(value);
}

template <typename T> constexpr std::string_view rootName()
{
    if constexpr (WireUnion<T>)
        return UnionTable<T>::name;
    else
        return T::recordName;
}

} // namespace detail

template <WireRecord R> R readRecord(const Json& object, const ReadPath& at)
{
    R record;
    forEachField<R>([&](const auto& field) { detail::readField(field, record, object, at); });
    return record;
}

template <WireRecord R> Json writeRecord(const R& record)
{
    Json object = Json::object();
    forEachField<R>([&](const auto& field) { detail::writeField(field, record, object); });
    return object;
}

template <WireRecord R> void appendRecordText(QString& out, const R& record)
{
    out += QLatin1StringView(R::recordName.data(), qsizetype(R::recordName.size()));
    out += u'(';
    bool first = true;
    forEachField<R>([&](const auto& field) {
        if (field.isUnionTag)
            return;
        if (!first)
            out += u", ";
        first = false;
        detail::appendFieldText(field, record, out);
    });
    out += u')';
}

template <WireRecord R> bool recordEquals(const R& a, const R& b)
{
    if constexpr (IdentifiedRecord<R>)
        return a.*R::identity == b.*R::identity;
    bool equal = true;
    forEachField<R>([&](const auto& field) {
        if (equal && !field.isUnionTag)
            equal = detail::fieldEquals(field, a, b);
    });
    return equal;
}

template <WireRecord R> std::size_t recordHash(const R& record)
{
    std::size_t seed = std::hash<std::string_view> {}(R::recordName);
    if constexpr (IdentifiedRecord<R>)
        return combineHash(seed, qHash(record.*R::identity));
    forEachField<R>([&](const auto& field) {
        if (!field.isUnionTag)
            seed = combineHash(seed, detail::fieldHash(field, record));
    });
    return seed;
}

// The reader of a record or union; also usable as a plain function value: &dto::fromJson<TxtRecord>.
template <typename T>
requires ReadableRecord<T> || WireUnion<T> T fromJson(const Json& json)
{
    return Codec<T>::read(json, ReadPath { nullptr, detail::rootName<T>() });
}

template <typename T>
requires WireRecord<T> || WireUnion<T> Json toJson(const T& value)
{
    return Codec<T>::write(value);
}

template <typename T>
requires WireRecord<T> || WireUnion<T> QString toText(const T& value)
{
    QString out;
    Codec<T>::text(out, value);
    return out;
}

template <WireRecord R> bool operator==(const R& a, const R& b)
{
    return recordEquals(a, b);
}

template <typename T>
requires WireRecord<T> || WireUnion<T> std::size_t qHash(const T& value, std::size_t seed = 0)
{
    return combineHash(seed, Codec<T>::hash(value));
}

} // namespace dto
