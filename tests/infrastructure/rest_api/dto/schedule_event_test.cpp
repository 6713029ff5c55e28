#include "golden.h"

#include "infrastructure/rest_api/dto/task_modules/eventing.h"
#include "infrastructure/rest_api/dto/task_modules/scene_sequencer.h"
#include "infrastructure/rest_api/dto/task_modules/scene_sequencer_update_dto.h"
#include "infrastructure/rest_api/dto/task_modules/scheduled_event.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

using test::Failure;

namespace {

dto::Event event(const char* json)
{
    return dto::fromJson<dto::Event>(dto::Json::parse(json));
}

TEST(ScheduleEventRecords, ReadAndWriteBack)
{
    // A row with nullptr in the third column states no text form. The two diagnostic timer values
    // are written as null when empty, unlike the optional parts of an event, which are left out.
    const test::Golden eventings[] = {
        { "empty", "{}",
            "Eventing(eventingIterationsMaxReached: false, events: [], iterations: Iterations(count: -1, "
            "maximum: "
            "-1), relative: false, zzDbgTimerIsActive: null, zzDbgTimerRemainingTime: null)",
            R"({"eventingIterationsMaxReached":false,"events":[],"iterations":{"count":-1,"maximum":-1},)"
            R"("relative":false,"zz_dbg_timer_isActive":null,"zz_dbg_timer_remainingTime":null})" },
        { "diagnostic timer kept",
            R"({"zz_dbg_timer_remainingTime":120,"zz_dbg_timer_isActive":true,"relative":true,"iterations":{}})",
            nullptr,
            R"({"eventingIterationsMaxReached":false,"events":[],"iterations":{"count":-1,"maximum":-1},)"
            R"("relative":true,"zz_dbg_timer_isActive":true,"zz_dbg_timer_remainingTime":120})" },
    };
    test::expectGoldens<dto::Eventing>(eventings);

    // An event writes only the parts that are set, so {} comes back as {}. The same holds for the
    // bounds of an absolute value, which the text form still prints as null. The output order is
    // fixed: minute, hour, sunrise, sunset, day of week, day of year.
    const test::Golden events[] = {
        { "sunset with a day writes only those two keys",
            R"({"dayOfWeek":{"value":"3"},"sunSet":{"offset":-10,"min":{"minute":0,"hour":17},"max":{"minute":30,"hour":21}}})",
            "Event(minute: null, hour: null, sunRise: null, sunSet: EventValueAstro(max: EventTime(hour: 21, "
            "minute: 30), min: EventTime(hour: 17, minute: 0), offset: -10), dayOfWeek: "
            "EventValueAbsolute(value: "
            "3, minimum: null, maximum: null), dayOfYear: null)",
            R"({"sunSet":{"max":{"hour":21,"minute":30},"min":{"hour":17,"minute":0},"offset":-10},)"
            R"("dayOfWeek":{"value":"3"}})" },
        { "absolute time with bounds and a day of the year",
            R"({"dayOfYear":{"value":"*"},"hour":{"value":"7","minimum":0,"maximum":23},"minute":{"value":"5"}})",
            nullptr,
            R"({"minute":{"value":"5"},"hour":{"value":"7","minimum":0,"maximum":23},"dayOfYear":{"value":"*"}})" },
        { "no keys", "{}", nullptr, "{}" },
    };
    test::expectGoldens<dto::Event>(events);

    // An event may lack its parts, but a part that is present must be complete: an hour needs its
    // value and a sunrise its offset. The path goes down through them, as in
    // Event.sunRise.max.minute.
    const test::FailureRow failures[] = {
        { "day that is no object", R"({"dayOfWeek":"1"})", Failure::type,
            "Event.dayOfWeek: expected an object, found a text" },
        { "absolute value without value", R"({"hour":{"minimum":0}})", Failure::type,
            "Event.hour.value: expected a text, found nothing" },
        { "astro event without offset",
            R"({"sunRise":{"max":{"hour":9,"minute":0},"min":{"hour":5,"minute":0}}})", Failure::type,
            "Event.sunRise.offset: expected an integer, found nothing" },
        { "event time without minute",
            R"({"sunRise":{"max":{"hour":9},"min":{"hour":5,"minute":0},"offset":0}})", Failure::type,
            "Event.sunRise.max.minute: expected an integer, found nothing" },
    };
    test::expectFailures<dto::Event>(failures);
    test::expectFailures<dto::Eventing>({
        { "event that is no object", R"({"events":[1]})", Failure::type,
            "Eventing.events[0]: expected an object, found an integer" },
        { "iterations that are no object", R"({"iterations":[]})", Failure::type,
            "Eventing.iterations: expected an object, found an array" },
        { "timer that is no bool", R"({"zz_dbg_timer_isActive":1})", Failure::type,
            "Eventing.zz_dbg_timer_isActive: expected a bool, found an integer" },
    });
}

// The keys in these literals follow the writer's order, and there is no extra white space. pathsOf
// compares such text with the dumped event, so a literal that is equal in meaning but ordered
// differently would fail the sort test.
constexpr const char* mondayNine
    = R"({"minute":{"value":"0"},"hour":{"value":"9"},"dayOfWeek":{"value":"1"}})";
constexpr const char* mondayTen
    = R"({"minute":{"value":"0"},"hour":{"value":"10"},"dayOfWeek":{"value":"1"}})";
constexpr const char* mondayNineThirty
    = R"({"minute":{"value":"30"},"hour":{"value":"9"},"dayOfWeek":{"value":"1"}})";
constexpr const char* tuesdayEight
    = R"({"minute":{"value":"0"},"hour":{"value":"8"},"dayOfWeek":{"value":"2"}})";
// A star stands for every day; the next literal has no day at all. Both compare as 0 by weekday
// against a fixed day, leaving the decision to the later comparisons.
constexpr const char* everyDaySeven
    = R"({"minute":{"value":"0"},"hour":{"value":"7"},"dayOfWeek":{"value":"*"}})";
constexpr const char* noDaySeven = R"({"minute":{"value":"0"},"hour":{"value":"7"}})";
// Its offset is lower but its earliest hour is later than in the following literal. The pair
// therefore shows that two sunrise events are ordered by offset: -30 comes before 15 although 9 is
// after 5.
constexpr const char* sunriseMinus30At9
    = R"({"sunRise":{"max":{"hour":11,"minute":0},"min":{"hour":9,"minute":0},"offset":-30},"dayOfWeek":{"value":"1"}})";
constexpr const char* sunrisePlus15At5
    = R"({"sunRise":{"max":{"hour":11,"minute":0},"min":{"hour":5,"minute":0},"offset":15},"dayOfWeek":{"value":"1"}})";
constexpr const char* sunriseAt6
    = R"({"sunRise":{"max":{"hour":11,"minute":0},"min":{"hour":6,"minute":0},"offset":0},"dayOfWeek":{"value":"1"}})";
constexpr const char* sunriseAt8
    = R"({"sunRise":{"max":{"hour":11,"minute":0},"min":{"hour":8,"minute":0},"offset":0},"dayOfWeek":{"value":"1"}})";
// Earlier by the clock than sunriseAt6, so kind and time disagree for that pair, and the row
// proves that kind is asked first.
constexpr const char* sunsetAt5
    = R"({"sunSet":{"max":{"hour":22,"minute":0},"min":{"hour":5,"minute":0},"offset":0},"dayOfWeek":{"value":"1"}})";
constexpr const char* sunsetPlus10
    = R"({"sunSet":{"max":{"hour":22,"minute":0},"min":{"hour":5,"minute":0},"offset":10},"dayOfWeek":{"value":"1"}})";
constexpr const char* mondaySeven
    = R"({"minute":{"value":"0"},"hour":{"value":"7"},"dayOfWeek":{"value":"1"}})";
constexpr const char* mondayFive
    = R"({"minute":{"value":"0"},"hour":{"value":"5"},"dayOfWeek":{"value":"1"}})";

// The three comparisons, each row read both ways round.
TEST(ScheduleEventOrder, Comparisons)
{
    struct Row
    {
        const char* name;
        const char* a;
        const char* b;
        int weekday;
        int kind;
        int time;
        // The first non-zero result of weekday, kind and time. Monday 10:00 against Tuesday 08:00
        // gives -1, 0 and 1, so the day decides and the result is -1.
        int schedule; // the three in turn
    };
    // Kind separates only sunrise from sunset; against an absolute time it gives 0, and the time
    // comparison then uses the earliest hour of the sun event. Absolute hours are stored as texts,
    // and comparing them as such would put "10" before "9".
    const Row rows[] = {
        { "hours as numbers, not texts", mondayNine, mondayTen, 0, 0, -1, -1 },
        { "equal hours: minutes decide", mondayNine, mondayNineThirty, 0, 0, -1, -1 },
        { "day first", mondayTen, tuesdayEight, -1, 0, 1, -1 },
        { "every day is in no order by day", everyDaySeven, tuesdayEight, 0, 0, -1, -1 },
        { "no day is in no order by day", noDaySeven, mondayFive, 0, 0, 1, 1 },
        { "sunrise events by offset, not by earliest time", sunriseMinus30At9, sunrisePlus15At5, 0, 0, -1,
            -1 },
        { "sunrise before sunset whatever their times", sunriseAt6, sunsetAt5, 0, -1, 1, -1 },
        { "sunset events by offset", sunsetAt5, sunsetPlus10, 0, 0, -1, -1 },
        { "sunrise at 06:00 before an absolute 07:00", sunriseAt6, mondaySeven, 0, 0, -1, -1 },
        { "absolute 07:00 before a sunrise at 08:00", mondaySeven, sunriseAt8, 0, 0, -1, -1 },
        { "same event", mondayNine, mondayNine, 0, 0, 0, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const dto::Event a = event(row.a);
        const dto::Event b = event(row.b);
        EXPECT_EQ(a.compareWeekdayTo(b), row.weekday);
        // Swapping the sides must negate the result exactly. The comparisons have to return -1, 0
        // or 1, since another negative number would fail even though its sign is right.
        EXPECT_EQ(b.compareWeekdayTo(a), -row.weekday);
        EXPECT_EQ(a.compareEventTypeTo(b), row.kind);
        EXPECT_EQ(b.compareEventTypeTo(a), -row.kind);
        EXPECT_EQ(a.compareTimeTo(b), row.time);
        EXPECT_EQ(b.compareTimeTo(a), -row.time);
        EXPECT_EQ(dto::compareForSchedule(a, b), row.schedule);
        EXPECT_EQ(dto::compareForSchedule(b, a), -row.schedule);
    }
}

// Stores the event's own JSON as its scene path, so that each pair can later be checked without a
// separate list.
QList<dto::ScheduledEvent> scheduled(const std::vector<const char*>& events)
{
    QList<dto::ScheduledEvent> out;
    for (const char* json : events)
        out.append({ event(json), QString::fromLatin1(json) });
    return out;
}

QStringList pathsOf(const QList<dto::ScheduledEvent>& events)
{
    QStringList out;
    for (const dto::ScheduledEvent& scheduledEvent : events) {
        // Must be an EXPECT: the ASSERT macros return without a value and cannot be used in a
        // function that returns a list.
        EXPECT_EQ(dto::toJson(scheduledEvent.event).dump(), scheduledEvent.scenePath.toStdString())
            << "event and scene path were separated";
        out.append(scheduledEvent.scenePath);
    }
    return out;
}

// Monday's sunrise comes first by kind although a sunset starts at 05:00; the sunsets follow by
// offset, 0 before 10. Both sunsets precede the absolute times because 05:00 is before 09:00.
// Tuesday 08:00 is last, since the day outranks the time.
TEST(ScheduleEventOrder, SortKeepsEventsWithTheirScenes)
{
    const QList<dto::ScheduledEvent> sorted = dto::sortedForSchedule(scheduled(
        { tuesdayEight, sunsetPlus10, mondayTen, sunriseAt6, mondayNineThirty, sunsetAt5, mondayNine }));
    const QStringList expected = QStringList { QString::fromLatin1(sunriseAt6),
        QString::fromLatin1(sunsetAt5), QString::fromLatin1(sunsetPlus10), QString::fromLatin1(mondayNine),
        QString::fromLatin1(mondayNineThirty), QString::fromLatin1(mondayTen),
        QString::fromLatin1(tuesdayEight) };
    EXPECT_EQ(pathsOf(sorted), expected);
}

// Sunset 05:00 < absolute 06:00 < sunrise 07:00 < sunset 05:00: a cycle that std::sort must never see.
// Large random sets of such events are sorted without leaving the list and without losing a pair.
TEST(ScheduleEventOrder, CyclicSetsSortSafely)
{
    // In that cycle the first two steps are decided by time and the last by kind. The fixed seed
    // makes the run repeatable with a given standard library; another library may draw different
    // sets, because the distributions are not specified exactly.
    std::mt19937 random(20261214);
    // 0 is a sunrise, 1 a sunset, 2 an absolute time, and 3 leaves the event without a time.
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> hour(0, 23);
    // 0 to 6 become a fixed weekday, 7 becomes the star for every day, and 8 sets no day.
    std::uniform_int_distribution<int> day(0, 8);
    for (int round = 0; round < 20; ++round) {
        QList<dto::ScheduledEvent> events;
        for (int i = 0; i < 200; ++i) {
            dto::Event e;
            // Drawn in every pass, even when the kind turns out to be absolute or none. The offset
            // runs from -12 to 11. Members in braces are evaluated in order, so the hour is drawn
            // before the offset.
            const dto::EventValueAstro astro { .max = { .hour = 23, .minute = 0 },
                .min = { .hour = hour(random), .minute = 0 },
                .offset = hour(random) - 12 };
            switch (kind(random)) {
            case 0:
                e.sunRise = astro;
                break;
            case 1:
                e.sunSet = astro;
                break;
            case 2:
                e.hour = dto::EventValueAbsolute { .value = QString::number(hour(random)) };
                e.minute = dto::EventValueAbsolute { .value = u"0"_qs };
                break;
            default:
                break;
            }
            const int weekday = day(random);
            if (weekday < 7)
                e.dayOfWeek = dto::EventValueAbsolute { .value = QString::number(weekday) };
            else if (weekday == 7)
                e.dayOfWeek = dto::EventValueAbsolute { .value = u"*"_qs };
            // The scene path is the event's position in the unsorted list, which leads back to the
            // original after sorting.
            events.append({ e, QString::number(i) });
        }
        const QList<dto::ScheduledEvent> sorted = dto::sortedForSchedule(events);
        ASSERT_EQ(sorted.size(), events.size());
        // Checks the pairing and not the order, because a set with a cycle has no order that
        // satisfies each comparison.
        for (const dto::ScheduledEvent& item : sorted)
            EXPECT_EQ(item.event, events[item.scenePath.toInt()].event);
    }
}

// The update body holds only what is sent: an eventing object with nothing but events, and a
// sequence in which each scene path is wrapped as an object with a url. Events are written in the
// order given to create(), with the same rules as elsewhere, so unset parts leave no key.
TEST(SceneSequencerUpdate, Body)
{
    const dto::SceneSequencerUpdateDto empty = dto::SceneSequencerUpdateDto::create({}, {});
    EXPECT_EQ(
        dto::toJson(empty).dump(), R"({"generalParameters":{"eventing":{"events":[]}},"sceneSequence":[]})");
    EXPECT_EQ(dto::toText(empty),
        QStringLiteral(
            "SceneSequencerUpdateDto._(generalParameters: SceneSequencerUpdateGeneralParameters(eventing: "
            "EventingUpdate(events: [])), sceneSequence: [])"));

    const dto::SceneSequencerUpdateDto update = dto::SceneSequencerUpdateDto::create(
        { event(
              R"({"dayOfWeek":{"value":"1"},"sunSet":{"max":{"hour":22,"minute":0},"min":{"hour":17,"minute":0},"offset":0}})"),
            event(R"({"hour":{"value":"7"},"minute":{"value":"30"},"dayOfWeek":{"value":"2"}})") },
        { u"rest/devices/scenes/s1"_qs, u"rest/devices/scenes/s2"_qs });
    EXPECT_EQ(dto::toJson(update).dump(),
        R"({"generalParameters":{"eventing":{"events":[{"sunSet":{"max":{"hour":22,"minute":0},"min":{"hour":17,)"
        R"("minute":0},"offset":0},"dayOfWeek":{"value":"1"}},{"minute":{"value":"30"},"hour":{"value":"7"},)"
        R"("dayOfWeek":{"value":"2"}}]}},"sceneSequence":[{"url":"rest/devices/scenes/s1"},)"
        R"({"url":"rest/devices/scenes/s2"}]})");

    // One event with no scene path is rejected. The two lists are matched by position, so their
    // lengths must agree; two empty lists are accepted.
    EXPECT_THROW(dto::SceneSequencerUpdateDto::create({ event("{}") }, {}), std::invalid_argument);
}

// A step's index is a position in the event list, not its own place in the sequence. Index 0 finds
// Monday 09:00 and index 2 finds Tuesday 08:00. Index 5 lies beyond the three events and is
// dropped, as is the event at position 1, which no step refers to.
TEST(SceneSequencerUpdate, EventsMeetTheirStepsByPosition)
{
    dto::SceneSequencer sequencer;
    sequencer.generalParameters.eventing.events
        = { event(mondayNine), event(mondayTen), event(tuesdayEight) };
    sequencer.sceneSequence
        = { { .index = 2, .id = u"s2"_qs, .name = u"B"_qs, .url = u"rest/devices/scenes/s2"_qs },
              { .index = 0, .id = u"s0"_qs, .name = u"A"_qs, .url = u"rest/devices/scenes/s0"_qs },
              { .index = 5, .id = u"s5"_qs, .name = u"C"_qs, .url = u"rest/devices/scenes/s5"_qs } };
    const auto pairs = sequencer.eventsWithSteps();
    // Stops the test before pairs[0] and pairs[1] are read from a list that is too short. The
    // pairs come in event order, so s0 is first although its step was listed second.
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0].first, event(mondayNine));
    EXPECT_EQ(pairs[0].second.id, u"s0"_qs);
    EXPECT_EQ(pairs[1].first, event(tuesdayEight));
    EXPECT_EQ(pairs[1].second.id, u"s2"_qs);
}

} // namespace
