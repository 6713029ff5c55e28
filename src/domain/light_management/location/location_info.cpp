/*
 * Keeps a position together with four limit times and tells whether a given time equals one of
 * them. The limits come from the caller; they are neither computed from the coordinates nor
 * checked for order here.
 */
#include "domain/light_management/location/location_info.h"

#include "foundation/text/text_form.h"

namespace domain {

LocationInfo::LocationInfo(LocationCoords coords, foundation::Time sunriseMin, foundation::Time sunriseMax,
    foundation::Time sunsetMin, foundation::Time sunsetMax)
    : m_coords(coords)
    , m_sunriseMin(sunriseMin)
    , m_sunriseMax(sunriseMax)
    , m_sunsetMin(sunsetMin)
    , m_sunsetMax(sunsetMax)
{
}

bool LocationInfo::isDefaultMinTime(foundation::Time time) const
{
    // With sunriseMin 05:10 and sunsetMin 16:20, both of these times match and 05:11 does not.
    return time == m_sunriseMin || time == m_sunsetMin;
}

bool LocationInfo::isDefaultMaxTime(foundation::Time time) const
{
    return time == m_sunriseMax || time == m_sunsetMax;
}

QString LocationInfo::toString() const
{
    return foundation::TextForm(QStringLiteral("LocationInfo"))
        .field(QStringLiteral("coords"), m_coords)
        .field(QStringLiteral("sunriseMin"), m_sunriseMin)
        .field(QStringLiteral("sunriseMax"), m_sunriseMax)
        .field(QStringLiteral("sunsetMin"), m_sunsetMin)
        .field(QStringLiteral("sunsetMax"), m_sunsetMax)
        .toString();
}

} // namespace domain
