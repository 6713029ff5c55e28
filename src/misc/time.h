#pragma once

#include <QDateTime>
#include <QString>

#include <compare>

namespace foundation {

// A time of day as hour and minute; the value does not check their ranges. Ordered by hour, then minute.
class Time
{
public:
    constexpr Time(int hour, int minute)
        : m_hour(hour)
        , m_minute(minute)
    {
    }

    // The hour and minute of the date-time in its own zone.
    static Time fromDateTime(const QDateTime& dateTime);

    int hour() const { return m_hour; }
    int minute() const { return m_minute; }

    int compareTo(const Time& other) const;
    friend auto operator<=>(const Time&, const Time&) = default;

    // "09:05"
    QString timeString() const;
    // "Time(hour: 9, minute: 5)"
    QString toString() const;

private:
    int m_hour;
    int m_minute;
};

} // namespace foundation
