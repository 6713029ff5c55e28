#include "foundation/async/time_source.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/get_it.h"
#include "foundation/streams/stream_controller.h"
#include "misc/event_listeners.h"
#include "misc/stream_listeners.h"

#include "support/run_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Update : public foundation::Event
{
public:
    explicit Update(std::string what)
        : what(std::move(what))
    {
    }
    std::string what;
};

class Rename final : public Update
{
public:
    using Update::Update;
};

// Registers an event bus in the application's registry for one test.
class RegisteredBus
{
public:
    RegisteredBus() { foundation::getIt().registerSingleton<foundation::EventBus>(bus); }
    ~RegisteredBus() { foundation::getIt().unregister<foundation::EventBus>(); }
    RegisteredBus(const RegisteredBus&) = delete;
    RegisteredBus& operator=(const RegisteredBus&) = delete;

    std::shared_ptr<foundation::EventBus> bus = std::make_shared<foundation::EventBus>();
};

} // namespace

TEST(EventListenersTest, EventsOfTheTypeAndItsSubclassesArriveUntilTheBagIsDisposed)
{
    RegisteredBus registered;
    foundation::Listeners bag;
    std::vector<std::string> received;
    foundation::listenToEvent<Update>(
        bag, [&](const std::shared_ptr<const Update>& update) { received.push_back(update->what); });

    registered.bus->fire(Update("group"));
    registered.bus->fire(Rename("scene"));
    EXPECT_TRUE(received.empty());
    test::spinEventLoop();
    EXPECT_EQ(received, (std::vector<std::string> { "group", "scene" }));

    registered.bus->fire(Update("fired before dispose"));
    bag.dispose();
    registered.bus->fire(Update("fired after dispose"));
    test::spinEventLoop();
    EXPECT_EQ(received, (std::vector<std::string> { "group", "scene" }));
}

namespace {

struct Hold
{
    bool open = false;
    std::vector<std::string> log;
};

QCoro::Task<> holdUntilOpen(std::shared_ptr<Hold> hold, std::string what)
{
    hold->log.push_back("start " + what);
    while (!hold->open)
        co_await foundation::delay(std::chrono::milliseconds(1));
    hold->log.push_back("end " + what);
}

} // namespace

TEST(EventListenersTest, CoroutineHandlersAreNotWaitedFor)
{
    foundation::EventBus bus;
    foundation::Listeners bag;
    auto hold = std::make_shared<Hold>();
    foundation::listenToEvent<std::string>(
        bag, bus, [hold](const std::string& what) { return holdUntilOpen(hold, what); });

    bus.fire(std::string("a"));
    bus.fire(std::string("b"));
    test::spinEventLoop();
    EXPECT_EQ(hold->log, (std::vector<std::string> { "start a", "start b" }));

    hold->open = true;
    test::spinEventLoop(std::chrono::milliseconds(30));
    EXPECT_EQ(hold->log, (std::vector<std::string> { "start a", "start b", "end a", "end b" }));
}

TEST(StreamListenersTest, ElementsArriveUntilTheBagIsDisposed)
{
    foundation::StreamController<int> levels;
    foundation::Listeners bag;
    std::vector<int> received;
    foundation::listenToStream(bag, levels.stream(), [&](int level) { received.push_back(level); });

    levels.add(1);
    test::spinEventLoop();
    levels.add(2);
    bag.dispose();
    test::spinEventLoop();

    EXPECT_EQ(received, (std::vector<int> { 1 }));
    EXPECT_FALSE(levels.hasListener());
}
