/*
 * Computes the instant of sunrise or sunset for one date and position from closed formulas,
 * without stored state. Both public methods go to event, whose flag matters at two points: the
 * first guess of the time and the side of noon for the hour angle. Angles are kept in degrees and
 * converted only around the trigonometric calls.
 */
#include "infrastructure/light_management/location/sun_calculator.h"

#include <QTimeZone>

#include <cmath>
#include <numbers>

namespace infra {
namespace {

constexpr double zenith = 90.0 + 50.0 / 60.0;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// `value` brought into [0, range).
double wrapped(double value, double range)
{
    const double rest = std::fmod(value, range);
    return rest < 0 ? rest + range : rest;
}

} // namespace

std::optional<QDateTime> SunCalculator::sunrise(QDate date, double latitude, double longitude)
{
    return event(date, latitude, longitude, true);
}

std::optional<QDateTime> SunCalculator::sunset(QDate date, double latitude, double longitude)
{
    return event(date, latitude, longitude, false);
}

std::optional<QDateTime> SunCalculator::event(QDate date, double latitude, double longitude, bool rising)
{
    const double lngHour = longitude / 15.0;
    // Day of the year with a first guess of 6:00 or 18:00 local time moved to UTC: sunrise on 1
    // January at 15° east gives 1 + (6 - 1) / 24 = 1.208.
    const double t = date.dayOfYear() + ((rising ? 6.0 : 18.0) - lngHour) / 24.0;
    // The sun's mean anomaly and true longitude.
    const double m = 0.9856 * t - 3.289;
    const double l
        = wrapped(m + 1.916 * std::sin(radians(m)) + 0.020 * std::sin(radians(2 * m)) + 282.634, 360.0);
    // Right ascension, in the same quadrant as the longitude, in hours.
    double ra = wrapped(degrees(std::atan(0.91764 * std::tan(radians(l)))), 360.0);
    // atan yields only the first or fourth quadrant. For l = 100 it gives about -79.1, wrapped to
    // 280.9; adding 90 - 270 brings it to 100.9, beside l.
    ra += std::floor(l / 90.0) * 90.0 - std::floor(ra / 90.0) * 90.0;
    ra /= 15.0;
    const double sinDec = 0.39782 * std::sin(radians(l));
    const double cosDec = std::cos(std::asin(sinDec));
    const double cosH = (std::cos(radians(zenith)) - sinDec * std::sin(radians(latitude)))
        / (cosDec * std::cos(radians(latitude)));
    // Above 1 the sun stays down all day, below -1 it stays up; acos has no result for either.
    if (cosH > 1.0 || cosH < -1.0)
        return std::nullopt;
    const double h = (rising ? 360.0 - degrees(std::acos(cosH)) : degrees(std::acos(cosH))) / 15.0;
    const double localMeanTime = h + ra - 0.06571 * t - 6.622;
    const double universalHours = wrapped(localMeanTime - lngHour, 24.0);
    const qint64 milliseconds = std::llround(universalHours * 3600.0 * 1000.0);
    return QDateTime(date, QTime(0, 0), QTimeZone::utc()).addMSecs(milliseconds);
}

} // namespace infra
