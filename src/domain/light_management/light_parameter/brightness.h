#pragma once

#include "domain/light_management/light_parameter/brightness_type.h"
#include "domain/light_management/light_parameter/on_state.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// A DALI arc power level from 85 to 254, whatever scale it is shown in. Every constructor clamps.
class Brightness
{
public:
    static constexpr int minimumLevel = 85;
    static constexpr int maximumLevel = 254;

    static Brightness fromDali(int level);
    // Full output when on, the lowest level when off.
    static Brightness fromOnState(OnState onState);

    int daliValue() const { return m_daliValue; }

    // The level in the scale of type(): the level itself, or one of the two percentages.
    int value() const;
    int asPerceivedBrightnessPercent() const;
    int asLightOutputPercent() const;
    // "%" for the percent scales; for DALI levels "DALI" beside a slider, else nothing.
    QString unit(bool isSlider = false) const;

    // The scale of the whole application; set by the brightness-type state holder, read on every display.
    static BrightnessType type();
    static void setType(BrightnessType type);

    QString toString() const;

    friend bool operator==(const Brightness&, const Brightness&) = default;
    friend size_t qHash(const Brightness& brightness, size_t seed = 0)
    {
        return ::qHash(brightness.m_daliValue, seed);
    }

private:
    explicit Brightness(int level);

    int m_daliValue;
};

} // namespace domain
