#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace domain {

// A day of the week; the declaration order is the index order (0 = Monday) that selects the short day texts.
enum class Weekday {
    mon,
    tue,
    wed,
    thu,
    fri,
    sat,
    sun,
};

// The number by which the controller's schedule events name the day: Monday 1 to Sunday 7.
int dayNumber(Weekday day);
// The weekday with that day number, or none.
std::optional<Weekday> weekdayFromIndex(int number);

QString toText(Weekday day);

inline size_t qHash(Weekday day, size_t seed = 0)
{
    return ::qHash(static_cast<int>(day), seed);
}

} // namespace domain
