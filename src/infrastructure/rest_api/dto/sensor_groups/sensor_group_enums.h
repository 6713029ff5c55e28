/*
 * Defines the enums used by the sensor group records and, for each, a table pairing every
 * enumerator with two spellings. For the group type both spellings are the same; for the measure
 * and motion enums they differ in the case of the first letter, as in "arithmeticAverage" and
 * "ArithmeticAverage".
 */
#pragma once

#include "infrastructure/rest_api/dto/record/enum_table.h"

namespace dto {

// No enumerator stands for "default"; PlainSensorGroupTypeCodec maps that text before the table of
// this enum is consulted.
enum class SensorGroupType { lightsensorgroup, motionsensorgroup };
enum class MeasureType { lux, lumen, relative, custom };
enum class MeasureOperation { minimum, maximum, arithmeticAverage };
enum class MotionOperation { single, all };

} // namespace dto

template <> struct dto::EnumTable<dto::SensorGroupType>
{
    static constexpr std::string_view name = "SensorGroupType";
    // The array's length is deduced from the list, so an added entry needs no count changed.
    static constexpr std::array entries {
        EnumEntry { SensorGroupType::lightsensorgroup, "lightsensorgroup", "lightsensorgroup" },
        EnumEntry { SensorGroupType::motionsensorgroup, "motionsensorgroup", "motionsensorgroup" },
    };
};

template <> struct dto::EnumTable<dto::MeasureType>
{
    static constexpr std::string_view name = "MeasureType";
    static constexpr std::array entries {
        EnumEntry { MeasureType::lux, "lux", "Lux" },
        EnumEntry { MeasureType::lumen, "lumen", "Lumen" },
        EnumEntry { MeasureType::relative, "relative", "Relative" },
        EnumEntry { MeasureType::custom, "custom", "Custom" },
    };
};

template <> struct dto::EnumTable<dto::MeasureOperation>
{
    static constexpr std::string_view name = "MeasureOperation";
    static constexpr std::array entries {
        EnumEntry { MeasureOperation::minimum, "minimum", "Minimum" },
        EnumEntry { MeasureOperation::maximum, "maximum", "Maximum" },
        EnumEntry { MeasureOperation::arithmeticAverage, "arithmeticAverage", "ArithmeticAverage" },
    };
};

template <> struct dto::EnumTable<dto::MotionOperation>
{
    static constexpr std::string_view name = "MotionOperation";
    static constexpr std::array entries {
        EnumEntry { MotionOperation::single, "single", "Single" },
        EnumEntry { MotionOperation::all, "all", "All" },
    };
};
