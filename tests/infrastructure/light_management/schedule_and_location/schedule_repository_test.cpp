#include "infrastructure/light_management/schedule/rest_schedule_repository.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "support/controller/realistic_installation_fixture.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <ostream>

namespace domain {

inline void PrintTo(const Schedule& schedule, std::ostream* out)
{
    *out << schedule.toString().toStdString();
}

} // namespace domain

namespace {

using domain::AstroEventType;
using domain::Schedule;
using domain::ScheduleEntry;
using domain::ScheduleEvent;
using domain::ScheduleOutput;
using domain::Weekday;
using foundation::Time;
using Json = test::ResourceStore::Json;

const ScheduleOutput morning = ScheduleOutput::singleScene(QStringLiteral("sc1"), QStringLiteral("Morning"));
const ScheduleOutput evening = ScheduleOutput::singleScene(QStringLiteral("sc2"), QStringLiteral("Evening"));
const ScheduleOutput cleaning
    = ScheduleOutput::singleScene(QStringLiteral("sc3"), QStringLiteral("Cleaning"));
const domain::Weekdays everyDay { Weekday::mon, Weekday::tue, Weekday::wed, Weekday::thu, Weekday::fri,
    Weekday::sat, Weekday::sun };

ScheduleEntry at(Time time, domain::Weekdays days, ScheduleOutput output)
{
    return ScheduleEntry(ScheduleEvent::absoluteTime(time, std::move(days)), std::move(output));
}

// The position of `event` among the events of a written schedule, or -1.
qsizetype positionOf(const Json& body, const Json& event)
{
    const Json& events = body["generalParameters"]["eventing"]["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i] == event)
            return static_cast<qsizetype>(i);
    }
    return -1;
}

class ScheduleRepositoryTest : public test::RealisticInstallationFixture
{
protected:
    ScheduleRepositoryTest() { load(); }

    void load() { ASSERT_FALSE(test::runTask(repository->reload()).threw()); }

    Schedule stored(const char* id) const { return *repository->getById(QString::fromLatin1(id)); }

    Json lastBodyTo(const QByteArray& method, const QString& path) const
    {
        for (qsizetype i = controller->requests().size() - 1; i >= 0; --i) {
            const test::SimulatedRequest& request = controller->requests().at(i);
            if (request.method == method && request.path == path)
                return Json::parse(request.body.toStdString());
        }
        ADD_FAILURE() << "no " << method.toStdString() << " to " << path.toStdString();
        return Json();
    }

    void save(const char* id, std::optional<ScheduleEntry> removed, std::optional<ScheduleEntry> added)
    {
        ASSERT_FALSE(test::runTask(repository->updateEntry(QString::fromLatin1(id), removed, added)).threw());
    }

    test::LogCapture log;
    std::shared_ptr<infra::RestScheduleRepository> repository
        = std::make_shared<infra::RestScheduleRepository>(taskModules);
};

// Events of one time and scene merge over their weekdays; the same time with another scene stays an entry
// of its own; a relative sequencer is no schedule; an event that is no time is skipped with a log line.
TEST_F(ScheduleRepositoryTest, ReadsTheSceneSequencersAsSchedules)
{
    const Schedule workdays(domain::Name::withoutValidation(QStringLiteral("Workdays")),
        QStringLiteral("ss1"), true,
        { at(Time(7, 5), { Weekday::mon, Weekday::tue, Weekday::wed, Weekday::thu, Weekday::fri }, morning),
            ScheduleEntry(
                ScheduleEvent::astro(AstroEventType::sunset, Time(21, 0), Time(16, 0), 15, everyDay),
                evening) });
    const Schedule weekend(domain::Name::withoutValidation(QStringLiteral("Weekend")), QStringLiteral("ss2"),
        false,
        { at(Time(9, 30), { Weekday::sat }, morning), at(Time(9, 30), { Weekday::sun }, cleaning),
            ScheduleEntry(ScheduleEvent::astro(AstroEventType::sunrise, Time(8, 0), Time(6, 0), 0, everyDay),
                morning) });

    EXPECT_EQ(repository->state(), foundation::OrderedSet<Schedule>({ workdays, weekend }));
    EXPECT_EQ(stored("ss2").name().text(), QStringLiteral("Weekend"));
    EXPECT_EQ(log.lines.filter(QStringLiteral("Schedule ss2")).size(), 1);
    EXPECT_TRUE(requestsSince(0).filter(QStringLiteral("taskmodules/td11")).isEmpty());
}

// One event per weekday with the hour and minute as texts, the scene path for each; an active schedule is
// activated again after its events are written.
TEST_F(ScheduleRepositoryTest, WritesOneEventPerWeekday)
{
    const Schedule created = *test::runTask(repository->createByName(QStringLiteral("Night"))).value;
    const qsizetype from = requestCount();

    save(created.id().toLatin1().constData(), std::nullopt,
        at(Time(7, 5), { Weekday::mon, Weekday::wed }, morning));

    const QString path = QStringLiteral("rest/devices/taskmodules/") + created.id();
    EXPECT_EQ(lastBodyTo("POST", path), Json::parse(R"({"generalParameters": {"eventing": {"events": [
        {"minute": {"value": "5"}, "hour": {"value": "7"}, "dayOfWeek": {"value": "1"}},
        {"minute": {"value": "5"}, "hour": {"value": "7"}, "dayOfWeek": {"value": "3"}}]}},
        "sceneSequence": [{"url": "rest/devices/scenes/sc1"}, {"url": "rest/devices/scenes/sc1"}]})"));
    EXPECT_TRUE(requestsSince(from).filter(QStringLiteral("PUT")).isEmpty());
    EXPECT_EQ(stored(created.id().toLatin1().constData()).entries(),
        domain::ScheduleEntries({ at(Time(7, 5), { Weekday::mon, Weekday::wed }, morning) }));

    const qsizetype beforeActive = requestCount();
    const ScheduleEntry sunset = *std::next(stored("ss1").entries().begin());
    save("ss1", sunset, std::nullopt);
    const QStringList writes = requestsSince(beforeActive).filter(QStringLiteral("taskmodules/ss1"));
    ASSERT_GE(writes.size(), 2);
    EXPECT_TRUE(writes.at(0).startsWith(QStringLiteral("POST rest/devices/taskmodules/ss1 ")));
    EXPECT_EQ(writes.at(1), QStringLiteral(R"(PUT rest/devices/taskmodules/ss1 {"active":true})"));
}

// Saving a schedule writes the event it could not read back unchanged, with its scene.
TEST_F(ScheduleRepositoryTest, AnUnreadableEventIsWrittenBackOnSave)
{
    save("ss2", std::nullopt, at(Time(12, 0), { Weekday::sat }, evening));

    const Json body = lastBodyTo("POST", QStringLiteral("rest/devices/taskmodules/ss2"));
    const qsizetype kept = positionOf(body, Json::parse(R"({"dayOfYear": {"value": "359"}})"));
    ASSERT_GE(kept, 0);
    EXPECT_EQ(body["sceneSequence"][kept]["url"], "rest/devices/scenes/sc2");
    // Sunrise on all seven days, 09:30 on Saturday and on Sunday, the new 12:00 and the kept event.
    EXPECT_EQ(body["generalParameters"]["eventing"]["events"].size(), 11u);

    load();
    EXPECT_EQ(stored("ss2").entries().size(), 4u);
}

class UnknownWeekdayTest : public ScheduleRepositoryTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // "Workdays" with one more event at 06:00 on the day of the week of the case, calling "Cleaning".
    UnknownWeekdayTest()
    {
        const QString path = QStringLiteral("rest/devices/taskmodules/ss1");
        Json module = *controller->resources().get(path);
        module["generalParameters"]["eventing"]["events"].push_back(oddEvent);
        module["sceneSequence"].push_back({ { "index", 6 }, { "id", "sc3" }, { "name", "Cleaning" },
            { "url", "rest/devices/scenes/sc3" } });
        controller->resources().set(path, std::move(module));
        taskModules->invalidateAll();
        load();
    }

    const Json oddEvent = { { "minute", { { "value", "0" } } }, { "hour", { { "value", "6" } } },
        { "dayOfWeek", { { "value", GetParam() } } } };
};

// An event on a day of the week that is none of ours is no entry without days, which the next save would
// drop: it is kept aside and written back unchanged with its scene when another entry changes.
TEST_P(UnknownWeekdayTest, IsWrittenBackUnchangedOnSave)
{
    const Schedule read = stored("ss1");
    ASSERT_EQ(read.entries().size(), 2u);
    save("ss1", *std::next(read.entries().begin()), std::nullopt);

    const Json body = lastBodyTo("POST", QStringLiteral("rest/devices/taskmodules/ss1"));
    const qsizetype kept = positionOf(body, oddEvent);
    ASSERT_GE(kept, 0);
    EXPECT_EQ(body["sceneSequence"][kept]["url"], "rest/devices/scenes/sc3");
    // 07:05 on the five workdays and the kept event; the sunset entry is gone.
    EXPECT_EQ(body["generalParameters"]["eventing"]["events"].size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(DaysOtherThanOneToSeven, UnknownWeekdayTest, ::testing::Values("0", "8", "Mon"));

TEST_F(ScheduleRepositoryTest, AFailedReloadIsUnknownAndKeepsTheSchedules)
{
    const auto before = repository->state();
    taskModules->invalidateAll();
    controller->failFirst("GET", QStringLiteral("rest/devices/taskmodules/ss2"), 500);

    const auto outcome = test::runTask(repository->reload());

    ASSERT_TRUE(outcome.threw());
    EXPECT_THROW(outcome.rethrow(), domain::DomainErrorException);
    EXPECT_EQ(repository->state(), before);
}

TEST_F(ScheduleRepositoryTest, DeleteRemovesTheScheduleAndItsModule)
{
    ASSERT_FALSE(test::runTask(repository->deleteById(QStringLiteral("ss1"))).threw());
    EXPECT_FALSE(repository->has(QStringLiteral("ss1")));

    load();
    EXPECT_FALSE(repository->has(QStringLiteral("ss1")));
    EXPECT_TRUE(repository->has(QStringLiteral("ss2")));
}

} // namespace
