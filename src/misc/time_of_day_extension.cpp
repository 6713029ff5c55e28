#include "misc/time_of_day_extension.h"

namespace foundation {

namespace {

int minutesOfDay(int hour, int minute)
{
    return hour * 60 + minute;
}

} // namespace

bool isAfter(QTime time, int hour, int minute)
{
    return minutesOfDay(time.hour(), time.minute()) > minutesOfDay(hour, minute);
}

bool isBefore(QTime time, int hour, int minute)
{
    return minutesOfDay(time.hour(), time.minute()) < minutesOfDay(hour, minute);
}

} // namespace foundation
