#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

namespace infra {

// Sunrise and sunset of a calendar day at a position, by the sunrise/sunset algorithm of the Almanac for
// Computers (1990) with the official zenith of 90°50'. Each event is an instant in UTC on that date (the
// time of day taken modulo 24 h, so an event may come out before the other one), or none on a day when
// the sun does not rise or does not set there.
class SunCalculator
{
public:
    static std::optional<QDateTime> sunrise(QDate date, double latitude, double longitude);
    static std::optional<QDateTime> sunset(QDate date, double latitude, double longitude);

private:
    static std::optional<QDateTime> event(QDate date, double latitude, double longitude, bool rising);
};

} // namespace infra
