/*
 * Checks the yearly limits of sunrise and sunset that the location service derives from a
 * position, and how it loads, saves and publishes that position. The limits are tested through the
 * static infoFor, which needs no controller. The other tests run reload and update against the
 * simulated controller and look at the state, the listener calls and the request sent.
 */
#include "infrastructure/light_management/location/rest_location_service.h"

#include "infrastructure/rest_api/rest_api/system_rest_api.h"
#include "support/controller/transport_fixture.h"
#include "support/run_task.h"

#include <cstdlib>
#include <ctime>
#include <ostream>

namespace domain {

// GoogleTest finds PrintTo through the namespace of the printed type, so each of these overloads
// has to stand in the namespace of its type.
inline void PrintTo(const LocationInfo& info, std::ostream* out)
{
    *out << info.toString().toStdString();
}

inline void PrintTo(const LocationCoords& coords, std::ostream* out)
{
    *out << coords.toString().toStdString();
}

} // namespace domain

namespace foundation {

inline void PrintTo(const Time& time, std::ostream* out)
{
    *out << time.timeString().toStdString();
}

} // namespace foundation

namespace {

using foundation::Time;

// Minutes since midnight, so 03:17 gives 197. Differences do not wrap: 23:59 and 00:00 would be
// 1439 apart, but the reference times keep clear of midnight.
int minutesOf(Time time)
{
    return time.hour() * 60 + time.minute();
}

// The limits follow from UTC dates; the year starts at local midnight, so the test runs in UTC.
class LocationServiceTest : public test::TransportFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once before the first test of the suite. The C library takes over the changed
        // variable only with tzset.
        qputenv("TZ", "UTC");
        tzset();
    }

    LocationServiceTest()
    {
        logIn();
        // The position that reload finds; the tests that do not reload never see it in the state.
        controller->resources().set(
            QStringLiteral("rest/system/location"), { { "latitude", 51.0 }, { "longitude", 7.0 } });
    }

    std::shared_ptr<infra::ApiUtils> apiUtils = std::make_shared<infra::ApiUtils>(monitor);
    std::shared_ptr<infra::RestLocationService> service = std::make_shared<infra::RestLocationService>(
        std::make_shared<infra::SystemRestApi>(caller, apiUtils));
};

// Reference limits from an independent implementation of the same algorithm (Python, double precision);
// at 51° N 7° E and on the equator NOAA's solar equations agree with them within a minute. At 80° N the
// days without sunrise or sunset are skipped, so the limits come from the days next to the polar day and
// night.
TEST_F(LocationServiceTest, LimitsMatchTheReferenceWithinAMinute)
{
    // The names do not promise an order: on the equator sunriseMin (05:54) lies after sunriseMax
    // (05:49).
    const struct
    {
        double latitude;
        double longitude;
        Time sunriseMin;
        Time sunriseMax;
        Time sunsetMin;
        Time sunsetMax;
    } rows[] = {
        { 51, 7, Time(3, 17), Time(7, 33), Time(15, 27), Time(19, 50) },
        { 80, 0, Time(0, 49), Time(10, 53), Time(12, 11), Time(23, 38) },
        { 0, 0, Time(5, 54), Time(5, 49), Time(17, 56), Time(18, 2) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(row.latitude).arg(row.longitude).toStdString());
        const domain::LocationInfo info
            = infra::RestLocationService::infoFor(domain::LocationCoords(row.latitude, row.longitude));
        const std::pair<Time, Time> pairs[]
            = { { info.sunriseMin(), row.sunriseMin }, { info.sunriseMax(), row.sunriseMax },
                  { info.sunsetMin(), row.sunsetMin }, { info.sunsetMax(), row.sunsetMax } };
        // One minute either way is accepted: for 03:17 the results 03:16 to 03:18 pass.
        for (const auto& [computed, reference] : pairs)
            EXPECT_LE(std::abs(minutesOf(computed) - minutesOf(reference)), 1)
                << computed.timeString().toStdString() << " vs " << reference.timeString().toStdString();
    }
}

TEST_F(LocationServiceTest, APositionWithoutSunriseOrSunsetGivesTheDefaults)
{
    // At the pole no day yields a sunrise or sunset, so there is nothing to take limits from and
    // fixed times stand in.
    const domain::LocationInfo info = infra::RestLocationService::infoFor(domain::LocationCoords(90, 0));

    EXPECT_EQ(info.sunriseMin(), Time(0, 0));
    EXPECT_EQ(info.sunriseMax(), Time(11, 0));
    EXPECT_EQ(info.sunsetMin(), Time(12, 0));
    EXPECT_EQ(info.sunsetMax(), Time(23, 0));
}

TEST_F(LocationServiceTest, ReloadAndUpdatePublishTheInfoOfThePosition)
{
    // Declared before the listener, which holds a reference to it, so it is destroyed after the
    // listening handle.
    QList<domain::LocationCoords> published;
    // With false the listener is not called for the state at hand: the first position published is
    // the reloaded one.
    const auto listening = service->addListener(
        [&published](const domain::LocationInfo& info) { published.append(info.coords()); }, false);

    ASSERT_FALSE(test::runTask(service->reload()).threw());
    const qsizetype from = controller->requests().size();
    ASSERT_FALSE(test::runTask(service->update(domain::LocationCoords(0.0, 0.0))).threw());

    EXPECT_EQ(published,
        QList<domain::LocationCoords>({ domain::LocationCoords(51, 7), domain::LocationCoords(0, 0) }));
    EXPECT_EQ(service->state(), infra::RestLocationService::infoFor(domain::LocationCoords(0, 0)));
    // The update sends exactly one request; the assertion also guards the access to it below.
    // Whole numbers keep their decimal in the body, 0.0 and not 0.
    ASSERT_EQ(controller->requests().size(), from + 1);
    EXPECT_EQ(controller->requests().at(from).body, QByteArrayLiteral(R"({"latitude":0.0,"longitude":0.0})"));
}

TEST_F(LocationServiceTest, AFailedUpdateKeepsTheState)
{
    // The service has not loaded anything yet, so this is its initial state. A service that took
    // over 10, 10 before the controller's answer would fail the comparison.
    const domain::LocationInfo before = service->state();
    controller->failFirst("PUT", QStringLiteral("rest/system/location"), 500);

    EXPECT_TRUE(test::runTask(service->update(domain::LocationCoords(10, 10))).threw());
    EXPECT_EQ(service->state(), before);
}

} // namespace
