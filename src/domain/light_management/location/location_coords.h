/*
 * Holds a latitude and longitude pair that is set at construction and has no setters.
 */
#pragma once

#include <QHashFunctions>
#include <QString>

namespace domain {

// A geographic position in degrees.
class LocationCoords
{
public:
    LocationCoords(double latitude, double longitude);

    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }

    QString toString() const;

    // Compares the doubles exactly, so two positions that differ only by a rounding step are
    // unequal.
    friend bool operator==(const LocationCoords&, const LocationCoords&) = default;
    friend size_t qHash(const LocationCoords& coords, size_t seed = 0)
    {
        return qHashMulti(seed, coords.m_latitude, coords.m_longitude);
    }

private:
    double m_latitude;
    double m_longitude;
};

} // namespace domain
