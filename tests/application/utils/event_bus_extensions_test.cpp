/*
 * Shows that a cubit's states reach the event bus in order, with an equal state in a row sent once
 * and nothing after close.
 */
#include "application/event_bus/event_bus_extensions.h"
#include "foundation/events/event_bus.h"
#include "foundation/state/cubit.h"

#include "support/run_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class Counter : public foundation::Cubit<int>
{
public:
    explicit Counter(std::shared_ptr<foundation::EventBus> bus)
        : Cubit(0)
    {
        app::EventBusExtensions::handleStream(std::move(bus), stream());
    }
    using Cubit::emit;
};

} // namespace

TEST(EventBusExtensionsTest, EveryPublishedStateReachesTheBusInOrderUntilTheHolderCloses)
{
    auto bus = std::make_shared<foundation::EventBus>();
    std::vector<int> received;
    const auto subscription = bus->on<int>([&](int state) { received.push_back(state); });
    std::weak_ptr<foundation::EventBus> weakBus = bus;
    {
        // The test gives up its own reference and keeps a weak one. The expired() check at the end
        // thus shows that nothing holds the bus once the counter is gone.
        Counter counter(std::move(bus));
        counter.emit(1);
        counter.emit(1);
        counter.emit(2);
        test::spinEventLoop();
        counter.close();
        counter.emit(3);
        test::spinEventLoop();
    }
    test::spinEventLoop();

    EXPECT_EQ(received, (std::vector<int> { 1, 2 }));
    EXPECT_TRUE(weakBus.expired());
}
