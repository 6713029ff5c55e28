/*
 * Checks when a bloc starts its event handlers, lets them overlap or queues them, and what becomes
 * of them after a failure, a close or the end of the bloc. Worker turns handler runs into log
 * lines and emitted numbers, and its gates let a test decide when a suspended handler goes on. The
 * usual path is add(), then spinEventLoop() so that handlers start, then opening gates and
 * comparing log and state. ChangeLog does the same for events that are shared pointers into a
 * class hierarchy.
 */
#include "foundation/state/bloc.h"

#include "gate.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

using foundation::Bloc;
using foundation::Emitter;
using foundation::EventTransformerFactory;

namespace {

struct Save
{
    int id;
};
struct Scan
{
    int id;
};
using Command = std::variant<Save, Scan>;

// Saves run under the transformer under test, scans always concurrently. Each handler logs its start,
// emits its id, waits for the gate of its id, emits ten times its id and logs its end.
class Worker : public Bloc<Command, int>
{
public:
    explicit Worker(const EventTransformerFactory& saves)
        : Bloc<Command, int>(0)
    {
        // The lambdas only return the task of handle() and are not coroutines themselves, so no
        // suspended frame refers to their captures.
        on<Save>([this](Save save, Emitter<int> emit) { return handle("save", save.id, emit); }, saves);
        on<Scan>([this](Scan scan, Emitter<int> emit) { return handle("scan", scan.id, emit); });
    }

    std::vector<std::string> log;
    std::map<int, test::Gate> gates;

private:
    QCoro::Task<> handle(std::string kind, int id, Emitter<int> emit)
    {
        // The handler can be resumed after the worker is destroyed; past the wait, the member log
        // may be touched only while this pointer is still set.
        QPointer<Worker> self(this);
        log.push_back(kind + " " + std::to_string(id));
        emit(id);
        // operator[] creates a closed gate for an unknown id, so the handler suspends unless the
        // test opened that gate beforehand. A negative id throws after this point: its first emit
        // has happened, its second and its end line never do.
        co_await gates[id].wait();
        if (id < 0)
            throw std::runtime_error("handler broke");
        emit(id * 10);
        if (self)
            log.push_back("end " + std::to_string(id));
    }
};

std::vector<std::string> lines(std::initializer_list<const char*> texts)
{
    return { texts.begin(), texts.end() };
}

} // namespace

TEST(BlocTest, HandlersStartAfterTheStepThatAddedTheirEvent)
{
    Worker worker(foundation::concurrent());
    worker.add(Scan { 1 });
    EXPECT_TRUE(worker.log.empty());
    EXPECT_EQ(worker.state(), 0);

    test::spinEventLoop();
    EXPECT_EQ(worker.log, lines({ "scan 1" }));
    EXPECT_EQ(worker.state(), 1);
    // open() resumes the handler inside the call, so the 10 is visible without another spin.
    worker.gates[1].open();
    EXPECT_EQ(worker.state(), 10);
}

TEST(BlocTest, ConcurrentHandlersOverlap)
{
    Worker worker(foundation::concurrent());
    worker.add(Save { 1 });
    worker.add(Save { 2 });
    test::spinEventLoop();
    EXPECT_EQ(worker.log, lines({ "save 1", "save 2" }));

    // Opened in reverse order of the adds: the ends follow the gates, not the order in which the
    // handlers started.
    worker.gates[2].open();
    worker.gates[1].open();
    EXPECT_EQ(worker.log, lines({ "save 1", "save 2", "end 2", "end 1" }));
}

TEST(BlocTest, SequentialHandlersRunOneAfterAnotherWhileOtherTypesStillOverlap)
{
    Worker worker(foundation::sequential());
    worker.add(Save { 1 });
    worker.add(Save { 2 });
    worker.add(Scan { 3 });
    test::spinEventLoop();
    EXPECT_EQ(worker.log, lines({ "save 1", "scan 3" }));

    // Gate 2 is opened before save 2 has started and stays open, so that handler will not suspend.
    // Opening gate 1 then ends save 1 and runs save 2 to its end within the same call, which is
    // why "end 2" comes before "end 3".
    worker.gates[2].open();
    worker.gates[1].open();
    worker.gates[3].open();
    test::spinEventLoop();
    EXPECT_EQ(worker.log, lines({ "save 1", "scan 3", "end 1", "save 2", "end 2", "end 3" }));
}

TEST(BlocTest, AFailingSequentialHandlerIsLoggedAndTheNextOneRuns)
{
    test::LogCapture captured;
    Worker worker(foundation::sequential());
    // Both gates are open from the start, so neither handler suspends and one spin covers the
    // failure and the save queued behind it.
    worker.gates[-1].open();
    worker.gates[2].open();
    worker.add(Save { -1 });
    worker.add(Save { 2 });
    test::spinEventLoop();

    EXPECT_EQ(worker.log, lines({ "save -1", "save 2", "end 2" }));
    EXPECT_EQ(captured.lines, QStringList { QStringLiteral("An event handler failed: handler broke") });
}

TEST(BlocTest, AfterCloseNoEventIsHandledAndRunningHandlersPublishNothing)
{
    Worker worker(foundation::sequential());
    std::vector<int> published;
    const auto subscription = worker.stream().listen([&](int state) { published.push_back(state); });
    worker.add(Save { 1 });
    worker.add(Save { 2 });
    test::spinEventLoop();

    // At the close save 1 is suspended, save 2 is queued behind it and scan 3 has not started yet;
    // scan 4 comes after the close. Only save 1 goes on: it still logs its end, but its emit of 10
    // changes neither the state nor the stream.
    worker.add(Scan { 3 });
    worker.close();
    worker.add(Scan { 4 });
    worker.gates[1].open();
    worker.gates[2].open();
    test::spinEventLoop();

    EXPECT_EQ(worker.log, lines({ "save 1", "end 1" }));
    EXPECT_EQ(published, (std::vector<int> { 1 }));
    EXPECT_EQ(worker.state(), 1);
}

TEST(BlocTest, AHandlerThatOutlivesItsHolderEmitsIntoNothing)
{
    test::Gate gate;
    {
        Worker worker(foundation::concurrent());
        worker.add(Scan { 1 });
        test::spinEventLoop();
        // Moves the waiting coroutine handle out of the worker, so it survives the worker's
        // destruction and can be resumed afterwards. There is nothing to compare; the resumed
        // handler just has to finish without reaching the dead worker.
        std::swap(gate, worker.gates[1]);
    }
    gate.open();
}

namespace {

// Events of a class hierarchy: a handler of a base type also receives the subclasses.
class Change
{
public:
    virtual ~Change() = default;
    virtual std::string name() const = 0;
};
class Rename final : public Change
{
public:
    std::string name() const override { return "rename"; }
};
class Remove final : public Change
{
public:
    std::string name() const override { return "remove"; }
};

class ChangeLog : public Bloc<std::shared_ptr<const Change>, int>
{
public:
    ChangeLog()
        : Bloc(0)
    {
        on<Rename>(
            [this](std::shared_ptr<const Rename> event, Emitter<int>) { return note("rename: ", event); });
        // Registered after the Rename handler, and the expected log has the two in that order for
        // a Rename event. A Remove matches only this one.
        on<Change>(
            [this](std::shared_ptr<const Change> event, Emitter<int>) { return note("any: ", event); });
    }

    std::vector<std::string> log;

private:
    QCoro::Task<> note(std::string handler, std::shared_ptr<const Change> event)
    {
        log.push_back(handler + event->name());
        co_return;
    }
};

} // namespace

TEST(BlocTest, HandlersOfABaseEventTypeReceiveItsSubclasses)
{
    ChangeLog changes;
    changes.add(std::make_shared<const Rename>());
    changes.add(std::make_shared<const Remove>());
    test::spinEventLoop();
    EXPECT_EQ(changes.log, lines({ "rename: rename", "any: rename", "any: remove" }));
}
