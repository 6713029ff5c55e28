#include "domain/light_management/light_parameter/brightness.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace domain {
namespace {

constexpr std::size_t levelCount = Brightness::maximumLevel - Brightness::minimumLevel + 1;
using PercentTable = std::array<int, levelCount>;

// A straight line from 1 % at the lowest level to 100 % at full output.
PercentTable perceivedTable()
{
    PercentTable table {};
    for (std::size_t i = 0; i < levelCount; ++i)
        table[i] = static_cast<int>(std::lround(1.0 + double(i) * 99.0 / 169.0));
    return table;
}

// The logarithmic DALI dimming curve in percent of full output.
PercentTable lightOutputTable()
{
    PercentTable table {};
    for (std::size_t i = 0; i < levelCount; ++i) {
        const double level = double(i) + Brightness::minimumLevel;
        table[i] = static_cast<int>(std::lround(std::pow(10.0, (level - 1.0) * 3.0 / 253.0 - 1.0)));
    }
    return table;
}

// Shown in the percent scales until the brightness-type state holder sets the stored choice.
BrightnessType currentType = BrightnessType::perceivedBrightness;

} // namespace

Brightness::Brightness(int level)
    : m_daliValue(std::clamp(level, minimumLevel, maximumLevel))
{
}

Brightness Brightness::fromDali(int level)
{
    return Brightness(level);
}

Brightness Brightness::fromOnState(OnState onState)
{
    return Brightness(onState.on ? maximumLevel : minimumLevel);
}

int Brightness::value() const
{
    switch (currentType) {
    case BrightnessType::dali:
        return m_daliValue;
    case BrightnessType::perceivedBrightness:
        return asPerceivedBrightnessPercent();
    case BrightnessType::lightOutput:
        return asLightOutputPercent();
    }
    return m_daliValue;
}

int Brightness::asPerceivedBrightnessPercent() const
{
    static const PercentTable table = perceivedTable();
    return table.at(std::size_t(m_daliValue - minimumLevel));
}

int Brightness::asLightOutputPercent() const
{
    static const PercentTable table = lightOutputTable();
    return table.at(std::size_t(m_daliValue - minimumLevel));
}

QString Brightness::unit(bool isSlider) const
{
    if (currentType != BrightnessType::dali)
        return QStringLiteral("%");
    return isSlider ? QStringLiteral("DALI") : QString();
}

BrightnessType Brightness::type()
{
    return currentType;
}

void Brightness::setType(BrightnessType type)
{
    currentType = type;
}

QString Brightness::toString() const
{
    return QStringLiteral("Brightness(daliValue: %1)").arg(m_daliValue);
}

} // namespace domain
