/*
 * Turns a schedule event's days and time into short display strings from the localized texts. The
 * weekday text is tried against three known runs of days first and falls back to a plain list;
 * both forms take their day names from shortDay. The functions keep no state, so the texts passed
 * in decide the language at each call.
 */
#include "presentation/scenes/schedules/event_texts.h"

#include "l10n/app_localizations.h"

namespace ui {

namespace {

using domain::Weekday;

// Equal size plus containment makes this set equality, given that expected names no day twice. Mon
// to Sat against the Mon to Fri list fails on 6 != 5, although the set contains all five days.
bool sameDays(const domain::Weekdays& days, std::initializer_list<Weekday> expected)
{
    if (static_cast<std::size_t>(days.size()) != expected.size())
        return false;
    return std::ranges::all_of(expected, [&days](Weekday day) { return days.contains(day); });
}

} // namespace

QString EventTexts::shortDay(domain::Weekday day, const l10n::AppLocalizations& texts)
{
    switch (day) {
    case Weekday::mon:
        return texts.simple_text_constant_monday_short();
    case Weekday::tue:
        return texts.simple_text_constant_tuesday_short();
    case Weekday::wed:
        return texts.simple_text_constant_wednesday_short();
    case Weekday::thu:
        return texts.simple_text_constant_thursday_short();
    case Weekday::fri:
        return texts.simple_text_constant_friday_short();
    case Weekday::sat:
        return texts.simple_text_constant_saturday_short();
    case Weekday::sun:
        return texts.simple_text_constant_sunday_short();
    }
    // Reached when the value is none of the enumerators. With no default above, a compiler can
    // warn about a day the switch misses.
    return {};
}

QString EventTexts::weekdays(const domain::Weekdays& days, const l10n::AppLocalizations& texts)
{
    const auto range = [&texts](Weekday first, Weekday last) {
        return shortDay(first, texts) + QStringLiteral(" - ") + shortDay(last, texts);
    };
    if (sameDays(days,
            { Weekday::mon, Weekday::tue, Weekday::wed, Weekday::thu, Weekday::fri, Weekday::sat,
                Weekday::sun }))
        return range(Weekday::mon, Weekday::sun);
    if (sameDays(days, { Weekday::mon, Weekday::tue, Weekday::wed, Weekday::thu, Weekday::fri }))
        return range(Weekday::mon, Weekday::fri);
    if (sameDays(days, { Weekday::fri, Weekday::sat, Weekday::sun }))
        return range(Weekday::fri, Weekday::sun);
    // Other sets are listed day by day, even when their days are adjacent: Sat and Sun become two
    // names with a comma. An empty set gives an empty string.
    QStringList shown;
    for (Weekday day : days)
        shown.append(shortDay(day, texts));
    return shown.join(QStringLiteral(", "));
}

QString EventTexts::time(const domain::ScheduleEvent& event, const l10n::AppLocalizations& texts)
{
    return event.when(
        [](const domain::ScheduleEvent::AbsoluteTime& absolute) { return absolute.time.timeString(); },
        [&texts](const domain::ScheduleEvent::Astro& astro) {
            // QString::number writes the minus sign itself, so a sign is added just from 1
            // upwards; 0 stays bare.
            const QString sign = astro.offset >= 1 ? QStringLiteral("+") : QString();
            return sign + QString::number(astro.offset) + u' ' + texts.simple_text_constant_minute_short();
        });
}

} // namespace ui
