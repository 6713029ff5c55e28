#pragma once

#include "infrastructure/rest_api/dto/record/enum_table.h"

namespace dto {

enum class DimMode { onlyDimUp, onlyDimDown, dimBoth, dimNone };
enum class DoubleClickAction { doNothing, dimUpDownCompletely };
enum class ColorMode { colorTemperature, hueSaturation };

} // namespace dto

template <> struct dto::EnumTable<dto::DimMode>
{
    static constexpr std::string_view name = "DimMode";
    static constexpr std::array entries {
        EnumEntry { DimMode::onlyDimUp, "onlyDimUp", "OnlyDimUp" },
        EnumEntry { DimMode::onlyDimDown, "onlyDimDown", "OnlyDimDown" },
        EnumEntry { DimMode::dimBoth, "dimBoth", "DimBoth" },
        EnumEntry { DimMode::dimNone, "dimNone", "DimNone" },
    };
};

template <> struct dto::EnumTable<dto::DoubleClickAction>
{
    static constexpr std::string_view name = "DoubleClickAction";
    static constexpr std::array entries {
        EnumEntry { DoubleClickAction::doNothing, "doNothing", "DoNothing" },
        EnumEntry { DoubleClickAction::dimUpDownCompletely, "dimUpDownCompletely", "DimUpDownCompletely" },
    };
};

template <> struct dto::EnumTable<dto::ColorMode>
{
    static constexpr std::string_view name = "ColorMode";
    static constexpr std::array entries {
        EnumEntry { ColorMode::colorTemperature, "colorTemperature", "ColorTemperature" },
        EnumEntry { ColorMode::hueSaturation, "hueSaturation", "HueSaturation" },
    };
};
