/*
 * Describes colour push-button dimming as a record. Only the colour mode is declared in its own
 * fields(); the other keys come from touchDimFields, a template over this struct, so the members
 * have to keep the names and types that it expects.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/touch_dim.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// Push-button dimming of colour temperature or hue and saturation; the fields of TouchDim after the
// colour mode.
struct ColorTouchDim
{
    ColorMode colorMode = ColorMode::colorTemperature;
    bool active = false;
    QString id {};
    QString name {};
    TaskModuleType type = TaskModuleType::colortouchdim;
    DimMode dimMode = DimMode::dimNone;
    QString url {};
    MinMaxValue dimSpeed {};
    MinMaxValue dimStep {};
    QList<OutputScene> outputScenes {};
    DimToLevel dimToLevel {};
    DoubleClickAction doubleClickAction = DoubleClickAction::doNothing;
    SwitchMode switchMode = SwitchMode::switchBoth;
    std::optional<QString> input {};
    std::optional<qint64> outputCount {};
    std::optional<QList<Output>> outputs {};
    qint64 linksCount = 0;
    QList<Link> links {};
    bool isLinkable = false;

    // Gives the id part of a switch path: "/rest/devices/controls/switches/7" first loses its
    // slash, then the prefix, leaving "7". A null input or a path of another kind gives nothing.
    std::optional<QString> inputSwitchId() const { return processInput(input, switchInputPrefix); }

    static constexpr std::string_view recordName = "TaskModule.colortouchdim";
    static auto fields()
    {
        return std::tuple_cat(
            std::tuple { required("colorMode", &ColorTouchDim::colorMode) }, touchDimFields<ColorTouchDim>());
    }
};

} // namespace dto
