#pragma once

#include "domain/light_management/location/location_coords.h"
#include "misc/time.h"

namespace domain {

// The controller's position and how far sunrise and sunset move over the year there: the earliest
// sunrise and latest sunset fall on the longest day, the latest sunrise and earliest sunset on the
// shortest. Astro schedule events take these as their limits when the user sets none.
class LocationInfo
{
public:
    LocationInfo(LocationCoords coords, foundation::Time sunriseMin, foundation::Time sunriseMax,
        foundation::Time sunsetMin, foundation::Time sunsetMax);

    const LocationCoords& coords() const { return m_coords; }
    foundation::Time sunriseMin() const { return m_sunriseMin; }
    foundation::Time sunriseMax() const { return m_sunriseMax; }
    foundation::Time sunsetMin() const { return m_sunsetMin; }
    foundation::Time sunsetMax() const { return m_sunsetMax; }

    // Whether `time` is one of the two default earliest limits, whatever the event's type.
    bool isDefaultMinTime(foundation::Time time) const;
    // Whether `time` is one of the two default latest limits, whatever the event's type.
    bool isDefaultMaxTime(foundation::Time time) const;

    QString toString() const;

    friend bool operator==(const LocationInfo&, const LocationInfo&) = default;

private:
    LocationCoords m_coords;
    foundation::Time m_sunriseMin;
    foundation::Time m_sunriseMax;
    foundation::Time m_sunsetMin;
    foundation::Time m_sunsetMax;
};

} // namespace domain
