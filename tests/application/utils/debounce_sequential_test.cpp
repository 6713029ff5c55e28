/*
 * Checks by timing how the two debouncing transformers let events through to their handlers. Two
 * small blocs note when handlers start and end, while the tests add events, spin the loop for a
 * set time and compare the notes. One test runs at real speed; the others shorten the delays with
 * a ScopedScale, which has to exist before the first event is added. The spin times are real
 * milliseconds in both cases.
 */
#include "application/utils/event_transformer.h"
#include "foundation/async/time_source.h"
#include "foundation/state/bloc.h"

#include "support/run_task.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using foundation::Emitter;

namespace {

struct Level
{
    int value;
};
struct Identify
{
    int id;
};
using Command = std::variant<Level, Identify>;

// Level events run through debounceSequential; each handler takes `handlerTime` (scaled) to finish.
// Identify events run concurrently and mark their arrival in the log.
class Dimmer : public foundation::Bloc<Command, int>
{
public:
    explicit Dimmer(std::chrono::milliseconds handlerTime)
        : Bloc(0)
        , m_handlerTime(handlerTime)
    {
        // Only Level gets the transformer. Identify is registered without one, which is what lets
        // it overtake a waiting Level.
        on<Level>([this](Level level, Emitter<int> emit) { return apply(level.value, emit); },
            app::debounceSequential());
        on<Identify>([this](Identify identify, Emitter<int>) { return mark(identify.id); });
        m_clock.start();
    }

    struct Run
    {
        int value;
        // Milliseconds on the bloc's own clock, the one that now() reads, so the two can be
        // subtracted.
        qint64 startedAt;
    };
    std::vector<Run> runs;
    std::vector<std::string> log;
    qint64 now() const { return m_clock.elapsed(); }

private:
    QCoro::Task<> apply(int value, Emitter<int> emit)
    {
        // The bloc may be destroyed during the delay below. The guard is checked before any member
        // is touched again.
        QPointer<Dimmer> self(this);
        // Noted before the delay, so an empty runs list proves that no handler has even started.
        runs.push_back({ value, now() });
        log.push_back("start " + std::to_string(value));
        co_await foundation::delay(m_handlerTime);
        if (!self)
            co_return;
        log.push_back("end " + std::to_string(value));
        emit(value);
    }

    QCoro::Task<> mark(int id)
    {
        log.push_back("identify " + std::to_string(id));
        co_return;
    }

    std::chrono::milliseconds m_handlerTime;
    QElapsedTimer m_clock;
};

} // namespace

// Runs at real speed: the 400 ms are the rule under test.
TEST(DebounceSequentialTest, ThreeEventsHundredMillisecondsApartRunOnlyTheThirdFourHundredMillisecondsAfterIt)
{
    Dimmer dimmer(0ms);
    dimmer.add(Level { 1 });
    test::spinEventLoop(100ms);
    dimmer.add(Level { 2 });
    test::spinEventLoop(100ms);
    dimmer.add(Level { 3 });
    // Read after the event was added, so the measured wait can't come out longer than the real
    // one.
    const auto thirdAt = dimmer.now();

    // About 550 ms after the first event. Had the later events not restarted the wait, the first
    // would have run at 400 ms and the second at 500 ms.
    test::spinEventLoop(350ms);
    EXPECT_TRUE(dimmer.runs.empty());
    test::spinEventLoop(450ms);

    ASSERT_EQ(dimmer.runs.size(), 1u);
    EXPECT_EQ(dimmer.runs[0].value, 3);
    EXPECT_GE(dimmer.runs[0].startedAt - thirdAt, 400);
    EXPECT_EQ(dimmer.state(), 3);
}

TEST(DebounceSequentialTest, PassedEventsWaitForTheRunningHandlerAndOtherTypesAreNotHeldBack)
{
    const foundation::TimeSource::ScopedScale faster(0.25); // debounce 100 ms, handler 500 ms
    Dimmer dimmer(2000ms);
    dimmer.add(Level { 1 });
    test::spinEventLoop(150ms);
    dimmer.add(Level { 2 });
    dimmer.add(Identify { 7 });
    // Level 1 starts at about 100 ms and runs until 600 ms. Level 2, added at 150 ms, is through
    // its debounce at 250 ms but has to wait, while Identify is logged at once.
    test::spinEventLoop(150ms);
    EXPECT_EQ(dimmer.log, (std::vector<std::string> { "start 1", "identify 7" }));

    test::spinEventLoop(1000ms);
    EXPECT_EQ(
        dimmer.log, (std::vector<std::string> { "start 1", "identify 7", "end 1", "start 2", "end 2" }));
}

TEST(DebounceSequentialTest, CloseDropsAnEventStillInItsDebounce)
{
    const foundation::TimeSource::ScopedScale faster(0.25);
    Dimmer dimmer(0ms);
    dimmer.add(Level { 1 });
    // Gives the event a turn of the loop to enter its debounce before the close; the 150 ms
    // afterwards outlast the scaled 100 ms.
    test::spinEventLoop();
    dimmer.close();
    test::spinEventLoop(150ms);
    EXPECT_TRUE(dimmer.runs.empty());
}

namespace {

struct LineLevel
{
    int line;
    int value;
};

// Line levels debounce per line; handlers take `handlerTime` (scaled) and log their start and end.
class LineDimmer : public foundation::Bloc<LineLevel, int>
{
public:
    explicit LineDimmer(std::chrono::milliseconds handlerTime)
        : Bloc(0)
        , m_handlerTime(handlerTime)
    {
        // The line number is the key, so a new level replaces a waiting one of the same line only.
        on<LineLevel>([this](LineLevel level, Emitter<int>) { return apply(level); },
            app::debounceSequentialByKey(),
            [](const LineLevel& level) { return QString::number(level.line); });
    }

    std::vector<std::string> log;

private:
    QCoro::Task<> apply(LineLevel level)
    {
        QPointer<LineDimmer> self(this);
        const std::string name = std::to_string(level.line) + ":" + std::to_string(level.value);
        log.push_back("start " + name);
        co_await foundation::delay(m_handlerTime);
        if (self)
            log.push_back("end " + name);
    }

    std::chrono::milliseconds m_handlerTime;
};

} // namespace

// The newest event of each key passes; the handlers of all keys still run one after another.
TEST(DebounceSequentialTest, EachKeyKeepsItsNewestEventAndTheirHandlersRunInTurn)
{
    const foundation::TimeSource::ScopedScale faster(0.25); // debounce 100 ms, handler 100 ms
    LineDimmer dimmer(400ms);
    dimmer.add(LineLevel { 1, 10 });
    test::spinEventLoop(25ms);
    dimmer.add(LineLevel { 1, 20 });
    test::spinEventLoop(25ms);
    dimmer.add(LineLevel { 2, 30 });

    // Level 1:20 replaces 1:10 at 25 ms and starts at about 125 ms. Level 2:30 is ready at 150 ms,
    // while that handler still runs, and starts only when it ends.
    test::spinEventLoop(600ms);
    EXPECT_EQ(dimmer.log, (std::vector<std::string> { "start 1:20", "end 1:20", "start 2:30", "end 2:30" }));
}
