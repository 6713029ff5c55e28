/*
 * Converts weekdays to and from day numbers, which run one above the enum values, and gives their
 * texts.
 */
#include "domain/light_management/schedule/weekday.h"

#include "domain/enum_text.h"

namespace domain {

int dayNumber(Weekday day)
{
    return static_cast<int>(day) + 1;
}

std::optional<Weekday> weekdayFromIndex(int number)
{
    // Checked before the cast: 0 and 8 give none, while 7 becomes value 6, sun.
    if (number < dayNumber(Weekday::mon) || number > dayNumber(Weekday::sun))
        return std::nullopt;
    return static_cast<Weekday>(number - 1);
}

QString toText(Weekday day)
{
    static constexpr std::array<QStringView, 7> names { u"mon", u"tue", u"wed", u"thu", u"fri", u"sat",
        u"sun" };
    return enumText(u"Weekday", names, day);
}

} // namespace domain
