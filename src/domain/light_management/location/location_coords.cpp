/*
 * Builds a position from two doubles, stored as given with no range check, and writes it as text
 * with latitude before longitude.
 */
#include "domain/light_management/location/location_coords.h"

#include "foundation/text/text_form.h"

namespace domain {

LocationCoords::LocationCoords(double latitude, double longitude)
    : m_latitude(latitude)
    , m_longitude(longitude)
{
}

QString LocationCoords::toString() const
{
    return foundation::TextForm(QStringLiteral("LocationCoords"))
        .field(QStringLiteral("latitude"), m_latitude)
        .field(QStringLiteral("longitude"), m_longitude)
        .toString();
}

} // namespace domain
