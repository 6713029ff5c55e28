#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "foundation/async/post_call.h"
#include "foundation/async/zero_pause.h"
#include "misc/logger.h"
#include "support/run_task.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace domain {
namespace {

struct Journal
{
    QStringList started;
    QStringList finished;
    QStringList failing;
};

// A step that pauses once, so the next one can only start after it if the loader awaits it.
QCoro::Task<> step(std::shared_ptr<Journal> journal, QString name)
{
    journal->started.append(name);
    co_await foundation::zeroPause();
    journal->finished.append(name);
    if (journal->failing.contains(name))
        throw DomainErrorException(
            name == QStringLiteral("groups") ? DomainError::technicalError : DomainError::unknown);
}

// A step that ends without waiting, noting how many heartbeat ticks came before it.
QCoro::Task<> endAtOnce(std::shared_ptr<QList<int>> ticksAtStart, int ticks)
{
    ticksAtStart->append(ticks);
    co_return;
}

// A step that ends without waiting, noting whether it started in a turn of posted calls.
QCoro::Task<> noteTurn(std::shared_ptr<QList<bool>> inPostedTurn)
{
    inPostedTurn->append(foundation::postedTurnElapsed().has_value());
    co_return;
}

QuorvaneInitialRepoLoader::Steps stepsOf(const std::shared_ptr<Journal>& journal)
{
    const auto make = [journal](const char* name) {
        return [journal, name = QString::fromLatin1(name)] { return step(journal, name); };
    };
    return { make("location"), make("device types"), QuorvaneInitialRepoLoader::inTurn(make("buildings")),
        make("logical devices"), make("groups"), make("schedules"), make("physical devices") };
}

class QuorvaneInitialRepoLoaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ZaVorovo::instance().setSink([this](const QString& line) { logged.append(line); });
    }
    void TearDown() override { foundation::ZaVorovo::instance().setSink({}); }

    QStringList logged;
};

const QStringList allSteps { "location", "device types", "buildings", "logical devices", "groups",
    "schedules", "physical devices" };

TEST_F(QuorvaneInitialRepoLoaderTest, LoadsEachRepositoryInTurnAndEndsAtTheFirstFailure)
{
    struct Case
    {
        const char* label;
        QStringList failing;
        qsizetype stepsRun;
        std::optional<DomainError> reported;
    };
    const Case cases[] = {
        { "all succeed", {}, 7, std::nullopt },
        { "the third fails", { "buildings" }, 3, DomainError::unknown },
        { "two fail, the first ends the load", { "buildings", "groups" }, 3, DomainError::unknown },
        { "the fifth fails", { "groups" }, 5, DomainError::technicalError },
        { "the last fails", { "physical devices" }, 7, DomainError::unknown },
    };
    for (const Case& c : cases) {
        logged.clear();
        auto journal = std::make_shared<Journal>();
        journal->failing = c.failing;
        QuorvaneInitialRepoLoader loader(stepsOf(journal));

        auto outcome = test::runTask(loader.load());

        ASSERT_TRUE(outcome.finished) << c.label;
        EXPECT_EQ(journal->started, allSteps.first(c.stepsRun)) << c.label;
        EXPECT_EQ(journal->finished, allSteps.first(c.stepsRun)) << c.label;
        std::optional<DomainError> reported;
        try {
            outcome.rethrow();
        } catch (const DomainErrorException& e) {
            reported = e.error();
        }
        EXPECT_EQ(reported, c.reported) << c.label;
        EXPECT_EQ(logged.size(), c.reported ? 1 : 0) << c.label;
    }
}

TEST_F(QuorvaneInitialRepoLoaderTest, LogLineNamesTheFailedStep)
{
    auto journal = std::make_shared<Journal>();
    journal->failing = { "schedules" };
    QuorvaneInitialRepoLoader loader(stepsOf(journal));

    (void)test::runTask(loader.load());

    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged.front(),
        QStringLiteral("Initial load of the schedules failed: DomainErrorException(DomainError.unknown)"));
}

// Steps that read from filled caches end at once, some inside a timer's call: a timer (the UI's heartbeat,
// input) gets its turn before the next step starts, where posted calls would let them all run in one stretch.
TEST_F(QuorvaneInitialRepoLoaderTest, ATimerGetsATurnBeforeEachNextStep)
{
    int ticks = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&ticks] { ++ticks; });
    heartbeat.start(1);
    auto ticksAtStart = std::make_shared<QList<int>>();
    const auto atOnce = [&ticks, ticksAtStart] { return endAtOnce(ticksAtStart, ticks); };
    QuorvaneInitialRepoLoader loader(
        { atOnce, atOnce, QuorvaneInitialRepoLoader::inTurn(atOnce), atOnce, atOnce, atOnce, atOnce });

    ASSERT_TRUE(test::runTask(loader.load()).finished);

    ASSERT_EQ(ticksAtStart->size(), allSteps.size());
    for (qsizetype i = 1; i < ticksAtStart->size(); ++i)
        EXPECT_GT(ticksAtStart->at(i), ticksAtStart->at(i - 1)) << allSteps.at(i).toStdString();
}

// A step's sliced loops count the time of the turn of posted calls they run in: started inside the timer's
// call instead, where no such turn is counted, each loop of a step took its own few milliseconds one after
// the other in one long turn.
TEST_F(QuorvaneInitialRepoLoaderTest, EachNextStepStartsInATurnOfPostedCalls)
{
    auto inPostedTurn = std::make_shared<QList<bool>>();
    const auto noting = [inPostedTurn] { return noteTurn(inPostedTurn); };
    QuorvaneInitialRepoLoader loader(
        { noting, noting, QuorvaneInitialRepoLoader::inTurn(noting), noting, noting, noting, noting });

    ASSERT_TRUE(test::runTask(loader.load()).finished);

    ASSERT_EQ(inPostedTurn->size(), allSteps.size());
    for (qsizetype i = 1; i < inPostedTurn->size(); ++i)
        EXPECT_TRUE(inPostedTurn->at(i)) << allSteps.at(i).toStdString();
}

TEST_F(QuorvaneInitialRepoLoaderTest, LoadOutlivesTheLoader)
{
    auto journal = std::make_shared<Journal>();
    auto loader = std::make_unique<QuorvaneInitialRepoLoader>(stepsOf(journal));
    QCoro::Task<> load = loader->load();
    loader.reset();

    auto outcome = test::runTask(std::move(load));
    EXPECT_FALSE(outcome.threw());
    EXPECT_EQ(journal->finished, allSteps);
}

} // namespace
} // namespace domain
