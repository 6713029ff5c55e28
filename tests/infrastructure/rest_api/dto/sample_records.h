/*
 * Declares the records, enums and unions that the engine tests read and write. A record describes
 * itself through recordName and fields(), which ties JSON keys to member pointers and says how a
 * missing value is treated; the specialisations at the end map enumerators to JSON values and
 * union tags to variants. The order inside fields() is the order of written keys and of the text
 * form, so moving an entry changes the expected strings in the tests.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <variant>

// Small records that use every feature of the engine, for the engine's own tests.
namespace dto::sample {

using dto::operator==;
using dto::qHash;

enum class Unit { lux, percent };
enum class Category { light, basicSwitch, basicSensor };

// The member initializers are the values a defaulted field takes when its key is absent or null,
// for example -1 for count.
struct Sample
{
    qint64 count = -1;
    double level = 0.0;
    std::optional<QString> label {};
    std::optional<QString> note {};
    QList<qint64> values {};
    foundation::OrderedMap<QString, qint64> limits {};
    Unit unit = Unit::lux;
    std::optional<Category> category {};
    std::optional<Json> extra {};
    QString key {};

    static constexpr std::string_view recordName = "Sample";
    // A missing level is an error, a missing count keeps its default, and a missing label becomes
    // empty. whenSet() omits note from the JSON while it is empty. For the last entry, named()
    // changes the name in the text form only: JSON keeps secretKey, the text form prints key, and
    // secret() masks its value as ***.
    static auto fields()
    {
        return std::tuple {
            defaulted("count", &Sample::count),
            required("level", &Sample::level),
            nullable("label", &Sample::label),
            nullable("note", &Sample::note).whenSet(),
            defaulted("values", &Sample::values),
            defaulted("limits", &Sample::limits),
            defaulted("unit", &Sample::unit),
            nullable("category", &Sample::category),
            nullable("extra", &Sample::extra),
            defaulted("secretKey", &Sample::key).named("key").secret(),
        };
    }
};

struct StrictUnit
{
    // The initializer does not stand in for a missing key, because the field is required and
    // reading fails first.
    Unit unit = Unit::lux;

    static constexpr std::string_view recordName = "StrictUnit";
    static auto fields() { return std::tuple { required("unit", &StrictUnit::unit) }; }
};

struct Holder
{
    QList<Sample> samples {};

    static constexpr std::string_view recordName = "Holder";
    static auto fields() { return std::tuple { required("samples", &Holder::samples) }; }
};

// A union with a fallback variant and a hidden discriminator.
struct PlainValue
{
    qint64 value = 0;
    // Written as the tag when the input had none. A tag that was read replaces it, so an unknown
    // one survives writing back.
    QString runtimeType = QStringLiteral("default");

    static constexpr std::string_view recordName = "Value";
    static auto fields()
    {
        return std::tuple { required("value", &PlainValue::value),
            unionTag("runtimeType", &PlainValue::runtimeType) };
    }
};

struct MinMaxValue
{
    qint64 minimum = 0;
    qint64 maximum = 0;
    QString runtimeType = QStringLiteral("minMax");

    static constexpr std::string_view recordName = "Value.minMax";
    static auto fields()
    {
        return std::tuple {
            required("minimum", &MinMaxValue::minimum),
            required("maximum", &MinMaxValue::maximum),
            unionTag("runtimeType", &MinMaxValue::runtimeType),
        };
    }
};

using Value = std::variant<PlainValue, MinMaxValue>;

// A union without fallback whose discriminator is an ordinary field.
struct Circle
{
    QString type {};
    double size = 0.0;

    static constexpr std::string_view recordName = "Shape.circle";
    static auto fields()
    {
        return std::tuple { required("type", &Circle::type), required("size", &Circle::size) };
    }
};

struct Square
{
    QString type {};
    double size = 0.0;

    static constexpr std::string_view recordName = "Shape.square";
    static auto fields()
    {
        return std::tuple { required("type", &Square::type), required("size", &Square::size) };
    }
};

using Shape = std::variant<Circle, Square>;

} // namespace dto::sample

// The second value of an entry is printed in the text form, as in Unit.lux, and the third is the
// exact JSON value, as in "Lux". The match respects letter case.
template <> struct dto::EnumTable<dto::sample::Unit>
{
    static constexpr std::string_view name = "Unit";
    static constexpr std::array entries {
        EnumEntry { sample::Unit::lux, "lux", "Lux" },
        EnumEntry { sample::Unit::percent, "percent", "Percent" },
    };
};

// JSON values are integers here, so 1 is accepted while the text "1" is rejected.
template <> struct dto::EnumTable<dto::sample::Category>
{
    static constexpr std::string_view name = "Category";
    static constexpr std::array entries {
        EnumEntry { sample::Category::light, "light", 0 },
        EnumEntry { sample::Category::basicSwitch, "basicSwitch", 1 },
        EnumEntry { sample::Category::basicSensor, "basicSensor", 2 },
    };
};

template <> struct dto::UnionTable<dto::sample::Value>
{
    static constexpr std::string_view name = "Value";
    static constexpr std::string_view key = "runtimeType";
    static constexpr bool hasFallback = true;
    // Tags stand in the order of the variant's alternatives: default belongs to PlainValue and
    // minMax to MinMaxValue. Reordering one list without the other would read the wrong type.
    static constexpr std::array<std::string_view, 2> tags { "default", "minMax" };
};

template <> struct dto::UnionTable<dto::sample::Shape>
{
    static constexpr std::string_view name = "Shape";
    static constexpr std::string_view key = "type";
    // An unknown or missing tag therefore ends in dto::JsonFormatError.
    static constexpr bool hasFallback = false;
    static constexpr std::array<std::string_view, 2> tags { "circle", "square" };
};
