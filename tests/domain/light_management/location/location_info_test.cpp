/*
 * Checks the earliest and latest sunrise and sunset times kept for a location, and how such a
 * location compares and prints. A time counts as a default limit if it matches the sunrise limit
 * or the sunset limit, so the caller doesn't say which event it means. Equality takes in the
 * coordinates and all four limits.
 */
#include "domain/light_management/location/location_info.h"

#include <gtest/gtest.h>

#include <vector>

namespace domain {
namespace {

using foundation::Time;

// The coordinates are fixed, so locations made here differ only in their limits, given as sunrise
// minimum and maximum, then sunset minimum and maximum.
LocationInfo locationInfo(Time sunriseMin, Time sunriseMax, Time sunsetMin, Time sunsetMax)
{
    return LocationInfo(LocationCoords(48.1, 11.5), sunriseMin, sunriseMax, sunsetMin, sunsetMax);
}

TEST(LocationInfo, DefaultLimitsAreRecognisedWhateverTheEventType)
{
    const LocationInfo info = locationInfo(Time(4, 10), Time(8, 5), Time(16, 20), Time(21, 40));
    struct Row
    {
        Time time;
        bool defaultMin;
        bool defaultMax;
    };
    // 4:10 and 16:20 are both minimums, one for sunrise and one for sunset. The match is exact to
    // the minute, so 4:11 is no limit, and midnight isn't one either for this location.
    const std::vector<Row> rows = {
        { Time(4, 10), true, false },
        { Time(16, 20), true, false },
        { Time(8, 5), false, true },
        { Time(21, 40), false, true },
        { Time(4, 11), false, false },
        { Time(0, 0), false, false },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(info.isDefaultMinTime(row.time), row.defaultMin) << row.time.timeString();
        EXPECT_EQ(info.isDefaultMaxTime(row.time), row.defaultMax) << row.time.timeString();
    }

    // When the four limits are all midnight, that one time is a minimum and a maximum at once,
    // while 0:01 is not a maximum.
    const LocationInfo unknownPlace = locationInfo(Time(0, 0), Time(0, 0), Time(0, 0), Time(0, 0));
    EXPECT_TRUE(unknownPlace.isDefaultMinTime(Time(0, 0)));
    EXPECT_TRUE(unknownPlace.isDefaultMaxTime(Time(0, 0)));
    EXPECT_FALSE(unknownPlace.isDefaultMaxTime(Time(0, 1)));
}

TEST(LocationInfo, ValueEqualityAndTextForm)
{
    const LocationInfo info = locationInfo(Time(4, 10), Time(8, 5), Time(16, 20), Time(21, 40));
    EXPECT_EQ(LocationCoords(48.1, 11.5), LocationCoords(48.1, 11.5));
    EXPECT_NE(LocationCoords(48.1, 11.5), LocationCoords(11.5, 48.1));
    // Each entry differs from info in one place: the longitude, then each of the four limits by
    // one minute.
    const std::vector<LocationInfo> others = {
        LocationInfo(LocationCoords(48.1, 11.6), Time(4, 10), Time(8, 5), Time(16, 20), Time(21, 40)),
        locationInfo(Time(4, 11), Time(8, 5), Time(16, 20), Time(21, 40)),
        locationInfo(Time(4, 10), Time(8, 6), Time(16, 20), Time(21, 40)),
        locationInfo(Time(4, 10), Time(8, 5), Time(16, 21), Time(21, 40)),
        locationInfo(Time(4, 10), Time(8, 5), Time(16, 20), Time(21, 41)),
    };
    for (const LocationInfo& other : others)
        EXPECT_NE(info, other);
    EXPECT_EQ(info, locationInfo(Time(4, 10), Time(8, 5), Time(16, 20), Time(21, 40)));
    // A whole number is still written with a decimal, so 2 appears as 2.0.
    EXPECT_EQ(
        LocationCoords(2, -0.5).toString(), QStringLiteral("LocationCoords(latitude: 2.0, longitude: -0.5)"));
    EXPECT_TRUE(info.toString().startsWith(
        QStringLiteral("LocationInfo(coords: LocationCoords(latitude: 48.1, longitude: 11.5), sunriseMin: "
                       "Time(hour: 4, minute: 10), sunriseMax: ")));
}

} // namespace
} // namespace domain
