#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace dto {

// The controller's current value held exactly as sent (a number or a text), as an integer; nothing when
// it cannot be read as one, so that a caller never mistakes garbage for a level. Logs the reason in
// the "communication" section.
std::optional<qint64> integerOfRawValue(const Json& rawValue);

// A task-module setting with only a current value.
struct PlainValue
{
    Json rawValue = -1;
    QString runtimeType = QStringLiteral("default");

    std::optional<qint64> value() const { return integerOfRawValue(rawValue); }

    static constexpr std::string_view recordName = "Value";
    static auto fields()
    {
        return std::tuple {
            defaulted("value", &PlainValue::rawValue).named("rawValue"),
            unionTag("runtimeType", &PlainValue::runtimeType),
        };
    }
};

// A current value with the range the controller allows.
struct MinMaxValue
{
    Json rawValue = -1;
    qint64 minimum = -1;
    qint64 maximum = -1;
    QString runtimeType = QStringLiteral("minMax");

    std::optional<qint64> value() const { return integerOfRawValue(rawValue); }

    static constexpr std::string_view recordName = "Value.minMax";
    static auto fields()
    {
        using R = MinMaxValue;
        return std::tuple {
            defaulted("value", &R::rawValue).named("rawValue"),
            defaulted("minimum", &R::minimum),
            defaulted("maximum", &R::maximum),
            unionTag("runtimeType", &R::runtimeType),
        };
    }
};

// A current value with its range and an on/off flag.
struct MinMaxActiveValue
{
    Json rawValue = -1;
    qint64 minimum = -1;
    qint64 maximum = -1;
    bool active = false;
    QString runtimeType = QStringLiteral("minMaxActive");

    std::optional<qint64> value() const { return integerOfRawValue(rawValue); }

    static constexpr std::string_view recordName = "Value.minMaxActive";
    static auto fields()
    {
        using R = MinMaxActiveValue;
        return std::tuple {
            defaulted("value", &R::rawValue).named("rawValue"),
            defaulted("minimum", &R::minimum),
            defaulted("maximum", &R::maximum),
            defaulted("active", &R::active),
            unionTag("runtimeType", &R::runtimeType),
        };
    }
};

// "runtimeType" picks the variant; any other text, or none, gives the plain value, which writes the
// text back as it came.
using Value = std::variant<PlainValue, MinMaxValue, MinMaxActiveValue>;

std::optional<qint64> valueOf(const Value& value);

} // namespace dto

template <> struct dto::UnionTable<dto::Value>
{
    static constexpr std::string_view name = "Value";
    static constexpr std::string_view key = "runtimeType";
    static constexpr bool hasFallback = true;
    static constexpr std::array<std::string_view, 3> tags { "default", "minMax", "minMaxActive" };
};
