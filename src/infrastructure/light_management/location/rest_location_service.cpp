/*
 * Reads and writes the position through the REST API and publishes it together with the sun limits
 * computed from it. Both reload and update end in publish, which hands the result of infoFor to
 * setValue unless the service is disposed. infoFor touches no member state: it walks through 365
 * days with SunCalculator and keeps the two extreme ones.
 */
#include "infrastructure/light_management/location/rest_location_service.h"

#include "infrastructure/light_management/location/sun_calculator.h"

#include <optional>

namespace infra {
namespace {

struct Day
{
    QDateTime sunrise;
    QDateTime sunset;
};

foundation::Time utcTimeOf(const std::optional<Day>& day, bool sunrise, foundation::Time fallback)
{
    if (!day)
        return fallback;
    return foundation::Time::fromDateTime((sunrise ? day->sunrise : day->sunset).toUTC());
}

} // namespace

RestLocationService::RestLocationService(std::shared_ptr<ISystemRestApi> systemApi)
    : m_systemApi(std::move(systemApi))
{
}

QCoro::Task<> RestLocationService::reload()
{
    // The coroutine frame holds its own reference, so the service outlives the suspension; a
    // shared_ptr must already own it.
    auto self = shared_from_this();
    auto reading = self->m_systemApi->getLocation();
    const dto::Location location = co_await std::move(reading);
    self->publish(domain::LocationCoords(location.latitude, location.longitude));
}

QCoro::Task<> RestLocationService::update(domain::LocationCoords coords)
{
    auto self = shared_from_this();
    dto::Json body = dto::Json::object();
    body["latitude"] = coords.latitude();
    body["longitude"] = coords.longitude();
    // Publishing waits for the write: if the request throws, the previous value stays.
    co_await self->m_systemApi->putLocation(std::move(body));
    self->publish(coords);
}

void RestLocationService::publish(domain::LocationCoords coords)
{
    if (!isDisposed())
        setValue(infoFor(coords));
}

domain::LocationInfo RestLocationService::infoFor(domain::LocationCoords coords)
{
    constexpr qint64 dayLength = 24 * 3600 * 1000; // milliseconds
    const QDateTime start(QDate(2022, 1, 1), QTime(0, 0));
    std::optional<Day> longest;
    std::optional<Day> shortest;
    // The bounds start at opposite extremes, so the first day with a span strictly between 0 and
    // 24 h becomes both longest and shortest. On equal lengths the earlier day stays.
    qint64 longestLength = 0;
    qint64 shortestLength = dayLength;
    for (int i = 0; i < 365; ++i) {
        const QDate date = start.addMSecs(i * dayLength).toUTC().date();
        const auto sunset = SunCalculator::sunset(date, coords.latitude(), coords.longitude());
        const auto sunrise = SunCalculator::sunrise(date, coords.latitude(), coords.longitude());
        if (!sunset || !sunrise)
            continue;
        const qint64 length = sunrise->msecsTo(*sunset);
        if (length > longestLength) {
            longestLength = length;
            longest = Day { *sunrise, *sunset };
        }
        if (length < shortestLength) {
            shortestLength = length;
            shortest = Day { *sunrise, *sunset };
        }
    }
    // Where no day qualified, the fallbacks give 0:00, 11:00, 12:00 and 23:00.
    return domain::LocationInfo(coords, utcTimeOf(longest, true, foundation::Time(0, 0)),
        utcTimeOf(shortest, true, foundation::Time(11, 0)),
        utcTimeOf(shortest, false, foundation::Time(12, 0)),
        utcTimeOf(longest, false, foundation::Time(23, 0)));
}

} // namespace infra
