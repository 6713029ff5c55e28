#pragma once

#include <QTime>

namespace foundation {

// Time-of-day comparisons by hour and minute; seconds take no part, as a time of day has none.
bool isAfter(QTime time, int hour, int minute);
bool isBefore(QTime time, int hour, int minute);

} // namespace foundation
