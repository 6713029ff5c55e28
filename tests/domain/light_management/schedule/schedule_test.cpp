/*
 * Checks the value types of light schedules and the edits that a schedule repository makes with
 * them. The first tests are tables or small comparisons of text forms, matching of times, equality
 * without regard to order, and sorting by id. The later ones run updateEntry and activateSchedule
 * against a repository double that records pairs of stored and updated schedule, so an edit is
 * judged by the write it asks for. The repository state must be seeded before an edit, because the
 * schedule is looked up there by id, and the task must have run before the recorded writes are
 * read.
 */
#include "domain/light_management/schedule/schedule_repository.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

using foundation::Time;

// Limits come in as earliest, then latest, while ScheduleEvent::astro takes the latest first, so
// the call below passes them crosswise. Both are of type Time, so a mix-up would still compile.
// With 16:00 and 21:30 the event gets minTime 16:00 and maxTime 21:30, as the text form test
// expects.
ScheduleEvent astro(AstroEventType type, Time minTime, Time maxTime, int offset, Weekdays days)
{
    return ScheduleEvent::astro(type, maxTime, minTime, offset, std::move(days));
}

// Only the scene id of the output varies. Two calls with equal events and the same id give entries
// that count as equal, so entries meant to differ need another event or another id.
ScheduleEntry entryOf(ScheduleEvent event, const char* sceneId = "s1")
{
    return ScheduleEntry(std::move(event),
        ScheduleOutput::singleScene(QString::fromLatin1(sceneId), QStringLiteral("Morning")));
}

// Runs the mapping in both directions. Numbers outside 1 to 7 must give no day instead of wrapping
// round: a remainder by 7 would turn 8 into Monday.
TEST(Weekday, DayNumbersAreOneToSevenFromMonday)
{
    const std::vector<std::pair<int, std::optional<Weekday>>> rows = {
        { -1, std::nullopt },
        { 0, std::nullopt },
        { 1, Weekday::mon },
        { 2, Weekday::tue },
        { 3, Weekday::wed },
        { 4, Weekday::thu },
        { 5, Weekday::fri },
        { 6, Weekday::sat },
        { 7, Weekday::sun },
        { 8, std::nullopt },
        { 70, std::nullopt },
    };
    for (const auto& [number, day] : rows) {
        EXPECT_EQ(weekdayFromIndex(number), day) << number;
        // Rows without a day have nothing to convert back, and dereferencing the empty optional
        // would be undefined behaviour.
        if (day) {
            EXPECT_EQ(dayNumber(*day), number);
        }
    }
    EXPECT_EQ(toText(Weekday::sun), QStringLiteral("Weekday.sun"));
}

// The strings fix the details of the format: maxTime stands before minTime, minutes are not padded
// (7:05 prints as minute: 5), and an empty weekday set prints as {}.
TEST(ScheduleTextForm, NamesTheUnionAndItsVariant)
{
    const std::vector<std::pair<QString, QString>> rows = {
        { ScheduleEvent::absoluteTime(Time(7, 5), { Weekday::mon, Weekday::fri }).toString(),
            QStringLiteral("ScheduleEvent.absoluteTime(time: Time(hour: 7, minute: 5), "
                           "weekdays: {Weekday.mon, Weekday.fri})") },
        { astro(AstroEventType::sunset, Time(16, 0), Time(21, 30), -15, { Weekday::sat }).toString(),
            QStringLiteral(
                "ScheduleEvent.astro(type: AstroEventType.sunset, maxTime: Time(hour: 21, minute: 30), "
                "minTime: Time(hour: 16, minute: 0), offset: -15, weekdays: {Weekday.sat})") },
        { ScheduleOutput::singleScene(QStringLiteral("12"), QStringLiteral("Evening")).toString(),
            QStringLiteral("ScheduleOutput.singleScene(id: 12, name: Evening)") },
        { Schedule(Name::withoutValidation(QStringLiteral("Week")), QStringLiteral("7"), true,
              { entryOf(ScheduleEvent::absoluteTime(Time(6, 0), {})) })
                .toString(),
            QStringLiteral("Schedule(name: Week, id: 7, active: true, entries: {ScheduleEntry(event: "
                           "ScheduleEvent.absoluteTime(time: Time(hour: 6, minute: 0), weekdays: {}), "
                           "output: ScheduleOutput.singleScene(id: s1, name: Morning))})") },
    };
    for (const auto& [actual, expected] : rows)
        EXPECT_EQ(actual, expected);
}

TEST(ScheduleEvent, CopyWithReplacesOnlyTheWeekdays)
{
    const ScheduleEvent event = astro(AstroEventType::sunrise, Time(5, 0), Time(8, 0), 30, { Weekday::mon });
    const ScheduleEvent copy = event.copyWith({ Weekday::tue, Weekday::wed });
    // The expected event names Wednesday before Tuesday, so this also demands that the order of
    // weekdays does not count in equality.
    EXPECT_EQ(
        copy, astro(AstroEventType::sunrise, Time(5, 0), Time(8, 0), 30, { Weekday::wed, Weekday::tue }));
    // copyWith must leave the event it is called on unchanged.
    EXPECT_EQ(event.weekdays(), Weekdays({ Weekday::mon }));
}

// Astro events match when their type and both limits agree, absolute ones when the time agrees.
// Offset and weekdays play no part: sunrise between 05:00 and 08:00 with offset 0 on Monday
// matches the same limits with offset 30 on Sunday.
TEST(ScheduleEntry, SameTimeEvent)
{
    const Weekdays mon { Weekday::mon };
    const Weekdays sun { Weekday::sun };
    struct Row
    {
        const char* label;
        ScheduleEvent own;
        ScheduleEvent other;
        bool same;
    };
    // The last two rows ask about one mixed pair from both sides. Their limits are both 05:00,
    // equal to the absolute time, so that only the kind of event can tell them apart.
    const std::vector<Row> rows = {
        { "sunrise, equal limits, other offset",
            astro(AstroEventType::sunrise, Time(5, 0), Time(8, 0), 0, mon),
            astro(AstroEventType::sunrise, Time(5, 0), Time(8, 0), 30, sun), true },
        { "sunrise and sunset, equal limits", astro(AstroEventType::sunrise, Time(5, 0), Time(8, 0), 0, mon),
            astro(AstroEventType::sunset, Time(5, 0), Time(8, 0), 0, mon), false },
        { "sunrise, other earliest limit", astro(AstroEventType::sunrise, Time(5, 0), Time(8, 0), 0, mon),
            astro(AstroEventType::sunrise, Time(5, 1), Time(8, 0), 0, mon), false },
        { "sunrise, other latest limit", astro(AstroEventType::sunrise, Time(5, 0), Time(8, 0), 0, mon),
            astro(AstroEventType::sunrise, Time(5, 0), Time(9, 0), 0, mon), false },
        { "absolute 07:00 Monday and Sunday", ScheduleEvent::absoluteTime(Time(7, 0), mon),
            ScheduleEvent::absoluteTime(Time(7, 0), sun), true },
        { "absolute 07:00 and 07:01", ScheduleEvent::absoluteTime(Time(7, 0), mon),
            ScheduleEvent::absoluteTime(Time(7, 1), mon), false },
        { "absolute and astro", ScheduleEvent::absoluteTime(Time(5, 0), mon),
            astro(AstroEventType::sunrise, Time(5, 0), Time(5, 0), 0, mon), false },
        { "astro and absolute", astro(AstroEventType::sunrise, Time(5, 0), Time(5, 0), 0, mon),
            ScheduleEvent::absoluteTime(Time(5, 0), mon), false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(entryOf(row.own).hasSameTimeEvent(row.other), row.same) << row.label;
}

// A time is within range when the entry is an astro entry, the time lies between the limits with
// both ends included, and at least one weekday is shared. An empty set of weekdays shares none,
// and an absolute-time entry answers false even at its own time.
TEST(ScheduleEntry, TimeWithinRange)
{
    const ScheduleEntry sunrise
        = entryOf(astro(AstroEventType::sunrise, Time(5, 0), Time(8, 0), 0, { Weekday::mon, Weekday::wed }));
    const ScheduleEntry absolute = entryOf(ScheduleEvent::absoluteTime(Time(6, 0), { Weekday::mon }));
    struct Row
    {
        const char* label;
        // This refers to the locals above, which must outlive the rows.
        const ScheduleEntry& entry;
        std::optional<Time> time;
        Weekdays weekdays;
        bool within;
    };
    const std::vector<Row> rows = {
        { "latest limit included", sunrise, Time(8, 0), { Weekday::mon }, true },
        { "earliest limit included", sunrise, Time(5, 0), { Weekday::wed }, true },
        { "one minute past the latest", sunrise, Time(8, 1), { Weekday::mon }, false },
        { "one minute before the earliest", sunrise, Time(4, 59), { Weekday::mon }, false },
        { "no shared weekday", sunrise, Time(6, 0), { Weekday::tue }, false },
        { "one of several weekdays shared", sunrise, Time(6, 0), { Weekday::tue, Weekday::wed }, true },
        { "no weekdays asked", sunrise, Time(6, 0), {}, false },
        { "absent time", sunrise, std::nullopt, { Weekday::mon }, false },
        { "absolute-time entry at its own time", absolute, Time(6, 0), { Weekday::mon }, false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.entry.isTimeWithinRange(row.time, row.weekdays), row.within) << row.label;
}

TEST(Schedule, EntriesCompareAsSetsAndSchedulesOrderById)
{
    const ScheduleEntry a = entryOf(ScheduleEvent::absoluteTime(Time(6, 0), { Weekday::mon, Weekday::tue }));
    const ScheduleEntry b = entryOf(ScheduleEvent::absoluteTime(Time(7, 0), { Weekday::sat }), "s2");
    const ScheduleEntry aOtherDayOrder
        = entryOf(ScheduleEvent::absoluteTime(Time(6, 0), { Weekday::tue, Weekday::mon }));
    const Name name = Name::withoutValidation(QStringLiteral("Week"));
    const Schedule first(name, QStringLiteral("3"), false, { a, b });
    // Same entries in the other order, and one of them with its weekdays swapped, so neither order
    // may influence equality.
    const Schedule second(name, QStringLiteral("3"), false, { b, aOtherDayOrder });
    EXPECT_EQ(first, second);
    // Equal values must hash alike or hash containers would keep both, so the hash may not depend
    // on the order of entries or weekdays either.
    EXPECT_EQ(qHash(first), qHash(second));
    EXPECT_NE(first, Schedule(name, QStringLiteral("3"), true, { a, b }));

    // Id order is set against both name order and numeric order. Either of those would put alpha
    // first, so the negative result can only come from comparing the first characters, '1' and
    // '2'.
    const Schedule zebra(Name::withoutValidation(QStringLiteral("Zebra")), QStringLiteral("10"), false, {});
    const Schedule alpha(Name::withoutValidation(QStringLiteral("Alpha")), QStringLiteral("2"), false, {});
    EXPECT_LT(zebra.compareTo(alpha), 0) << "\"10\" sorts before \"2\" as plain text, whatever the names";
    EXPECT_GT(alpha.compareTo(zebra), 0);
}

// Keeps what the editors' operations would write instead of talking to a controller.
class RecordingScheduleRepository : public ScheduleRepository
{
public:
    // Answers with the updated schedule, as if the write had been accepted, after noting the pair.
    QCoro::Task<Schedule> applyChangedAttributes(Schedule stored, Schedule updated) override
    {
        writes.append({ stored, updated });
        co_return updated;
    }
    QCoro::Task<> reload() override { co_return; }
    // There is no co_ keyword here, so this is a plain function and the exception leaves at the
    // call itself, not through the task.
    QCoro::Task<Schedule> createByName(QString) override { throw std::logic_error("not used"); }
    QCoro::Task<> deleteById(QString) override { co_return; }

    // Each pair holds the stored schedule first and the wanted one second, in the order of the
    // edits.
    QList<std::pair<Schedule, Schedule>> writes;
};

class ScheduleRepositoryEdits : public testing::Test
{
protected:
    // The constructor body runs after all members are initialised, so stored and repository are
    // ready although they are declared further down.
    ScheduleRepositoryEdits() { repository.setState({ stored }); }

    const ScheduleEntry morning = entryOf(ScheduleEvent::absoluteTime(Time(7, 0), { Weekday::mon }));
    const ScheduleEntry evening
        = entryOf(astro(AstroEventType::sunset, Time(16, 0), Time(22, 0), 0, { Weekday::fri }), "s2");
    // Not part of stored: it serves as the entry to add, or as one that the schedule lacks.
    const ScheduleEntry night = entryOf(ScheduleEvent::absoluteTime(Time(23, 0), { Weekday::sun }), "s3");
    // Built from morning and evening, so it has to stay declared after them.
    const Schedule stored { Name::withoutValidation(QStringLiteral("Week")), QStringLiteral("5"), false,
        { morning, evening } };
    RecordingScheduleRepository repository;

    // Runs one edit to its end and gives the entries it wrote, or nullopt if it wrote nothing. A
    // failed task is rethrown and so fails the test. Writes pile up during a test and exactly one
    // is expected, so call this for no more than one edit that writes.
    std::optional<ScheduleEntries> writtenEntries(QCoro::Task<> edit)
    {
        test::runTask(std::move(edit)).rethrow();
        if (repository.writes.isEmpty())
            return std::nullopt;
        EXPECT_EQ(repository.writes.size(), 1);
        EXPECT_EQ(repository.writes.first().first, stored);
        return repository.writes.first().second.entries();
    }
};

// Leaving out the new entry means removal: {morning, evening} without morning leaves {evening}.
TEST_F(ScheduleRepositoryEdits, UpdateEntryWithoutNewEntryDeletes)
{
    EXPECT_EQ(
        writtenEntries(repository.updateEntry(QStringLiteral("5"), morning)), ScheduleEntries({ evening }));
}

TEST_F(ScheduleRepositoryEdits, UpdateEntryReplaces)
{
    EXPECT_EQ(writtenEntries(repository.updateEntry(QStringLiteral("5"), morning, night)),
        ScheduleEntries({ evening, night }));
}

// With nullopt as the old entry nothing is removed, so night joins the two stored entries.
TEST_F(ScheduleRepositoryEdits, UpdateEntryAddsWhenNoEntryIsGiven)
{
    EXPECT_EQ(writtenEntries(repository.updateEntry(QStringLiteral("5"), std::nullopt, night)),
        ScheduleEntries({ morning, evening, night }));
}

TEST_F(ScheduleRepositoryEdits, DeletingAnEntryTheScheduleLacksWritesNothing)
{
    EXPECT_EQ(writtenEntries(repository.updateEntry(QStringLiteral("5"), night)), std::nullopt);
}

// Both operations must finish without an exception when the id is not found, since rethrow() would
// otherwise fail the test.
TEST_F(ScheduleRepositoryEdits, UnknownScheduleIdChangesNothing)
{
    EXPECT_EQ(writtenEntries(repository.updateEntry(QStringLiteral("6"), morning, night)), std::nullopt);
    test::runTask(repository.activateSchedule(QStringLiteral("6"), true)).rethrow();
    EXPECT_TRUE(repository.writes.isEmpty());
}

TEST_F(ScheduleRepositoryEdits, ActivateScheduleChangesOnlyTheFlag)
{
    test::runTask(repository.activateSchedule(QStringLiteral("5"), true)).rethrow();
    ASSERT_EQ(repository.writes.size(), 1);
    EXPECT_EQ(repository.writes.first().second, Schedule(stored.name(), stored.id(), true, stored.entries()));
    // The recorded write has not changed the repository state, so the flag asked for equals the
    // stored one and no second write may follow.
    test::runTask(repository.activateSchedule(QStringLiteral("5"), false)).rethrow();
    EXPECT_EQ(repository.writes.size(), 1) << "the flag is already off in the stored schedule";
}

} // namespace
} // namespace domain
