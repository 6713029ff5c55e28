#pragma once

#include <QHashFunctions>
#include <QString>

namespace domain {

// A colour temperature in kelvin with the range the owner supports.
struct ColorTemperature
{
    int value = 0;
    int maximum = 0;
    int minimum = 0;

    ColorTemperature copyWith(int newValue) const { return { newValue, maximum, minimum }; }

    QString toString() const;

    friend bool operator==(const ColorTemperature&, const ColorTemperature&) = default;
    friend size_t qHash(const ColorTemperature& temperature, size_t seed = 0)
    {
        return qHashMulti(seed, temperature.value, temperature.minimum, temperature.maximum);
    }
};

} // namespace domain
