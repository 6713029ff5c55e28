/*
 * Drives the identify cubit of a logged-in session and compares the requests it causes, in order,
 * with expected log lines. A test picks its devices, empties the log, makes a call through run()
 * and then reads the log or the cubit's two device sets. The cubit remembers what it started, so
 * the outcome of a call depends on the calls before it.
 */
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "device_session_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using test::runTask;

// Gives the log line of one identify request: "lights/l1" with true becomes "request: PUT
// rest/devices/lights/l1/identify" followed by identify true and identifyTime 30. A stop differs
// in the flag alone.
QString identify(const char* path, bool on)
{
    return QStringLiteral(R"(request: PUT rest/devices/%1/identify {"identify":%2,"identifyTime":30})")
        .arg(QLatin1String(path), on ? QStringLiteral("true") : QStringLiteral("false"));
}

class IdentifyDevicesTest : public test::light_management::DeviceSessionFixture
{
protected:
    void SetUp() override
    {
        DeviceSessionFixture::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so without this check the
        // lines below would run without a session.
        if (HasFatalFailure())
            return;
        holder = get<app::IdentifyDevicesCubit>();
        log.watch(QStringLiteral("identify"), *holder);
        log.take();
    }

    // Waits for the call and then settles, so the log can be compared as soon as this returns. A
    // failed assertion here ends this helper and not the test that called it.
    void run(QCoro::Task<> call)
    {
        const auto outcome = runTask(std::move(call), std::chrono::seconds(20));
        ASSERT_TRUE(outcome.finished && !outcome.threw());
        settle();
    }

    std::shared_ptr<app::IdentifyDevicesCubit> holder;
};

// Each call sends only what changes a device's state; a push-button is counted but sent nothing.
TEST_F(IdentifyDevicesTest, OnlyRealChangesReachTheDevices)
{
    // The steps share one holder and build on each other. The second asks for l1 and l2 but sends
    // only l2, as l1 already identifies; the fourth stops l1 again and sends nothing. In the last,
    // ls1 is in both sets and the start wins.
    const struct
    {
        const char* name;
        std::initializer_list<const char*> start;
        std::initializer_list<const char*> stop;
        QStringList sent;
    } steps[] = {
        { "first light", { "l1" }, {}, { identify("lights/l1", true) } },
        { "a second light joins", { "l1", "l2" }, {}, { identify("lights/l2", true) } },
        { "the first is deselected", { "l2" }, { "l1" }, { identify("lights/l1", false) } },
        { "deselected again", {}, { "l1" }, {} },
        { "a push-button", { "s20" }, {}, {} },
        { "a sensor to start and to stop", { "ls1" }, { "ls1" }, { identify("controls/sensors/ls1", true) } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const auto start = logical(step.start);
        const auto stop = logical(step.stop);
        // Emptied after the lookups, so that nothing they log is compared with the call's own
        // requests.
        log.take();
        run(holder->identifyLogicalDevices(start, stop));
        EXPECT_EQ(writes(), step.sent);
        log.take();
    }
    EXPECT_EQ(holder->state(), app::IdentifyDevicesState(app::IdentifyDevicesUpdated {}));
    EXPECT_EQ(holder->identifyingDevices(), logical({ "l2", "s20", "ls1" }));
    EXPECT_EQ(holder->stoppedDevices(), logical({ "l1" }));
}

// A start that fails part-way counts none of its devices, so the next call starts all of them again.
TEST_F(IdentifyDevicesTest, AFailedStartCountsNoneOfItsDevices)
{
    const auto three = logical({ "l1", "l2", "l4" });
    const auto two = logical({ "l1", "l2" });
    // Only the first matching request fails, so the second call gets through for l2. The first
    // call ends at l2 and never asks for l4; l1 had succeeded, yet the second call sends it again.
    controller->failFirst("PUT", QStringLiteral("rest/devices/lights/l2/identify"), 500);
    log.take();

    run(holder->identifyLogicalDevices(three, {}));
    const QStringList failed = log.take();
    run(holder->identifyLogicalDevices(two, {}));

    EXPECT_EQ(failed,
        QStringList({ identify("lights/l1", true), identify("lights/l2", true),
            "identify: IdentifyDevicesFailure(error: DomainError.technicalError)" }));
    EXPECT_EQ(log.lines(),
        QStringList({ identify("lights/l1", true), identify("lights/l2", true),
            "identify: IdentifyDevicesUpdated()" }));
}

// Physical devices identify through their first logical device.
TEST_F(IdentifyDevicesTest, PhysicalDevicesIdentifyThroughTheirFirstLogicalDevice)
{
    const domain::PhysicalDeviceSet devices = physical({ "l4", "ms1" });
    log.take();

    run(holder->identifyPhysicalDevices(devices, {}));
    run(holder->identifyPhysicalDevices(
        {}, QList<domain::PhysicalDeviceValue>(devices.begin(), devices.end())));

    EXPECT_EQ(writes(),
        QStringList({ identify("lights/l4", true), identify("controls/sensors/ms1", true),
            identify("lights/l4", false), identify("controls/sensors/ms1", false) }));
}

// A later call is applied after an earlier one, also when the earlier one's devices take longer to read (a
// push-button is found only after the lights and the sensors were asked): the last selection blinks.
TEST_F(IdentifyDevicesTest, CallsTakeEffectInCallOrderWhateverTheirReadsTake)
{
    const domain::PhysicalDeviceSet light = physical({ "l4" });
    log.take();

    // A QCoro task starts running when it is created, so this call is under way before the next
    // one is made, although its result is awaited last. Were the calls applied as their reads
    // finish, the stop of l4 would follow its start and leave the light dark.
    auto earlier = holder->identifyPhysicalDevices(
        physical({ "s20" }), QList<domain::PhysicalDeviceValue>(light.begin(), light.end()));
    run(holder->identifyPhysicalDevices(light, {}));
    const auto earlierOutcome = runTask(std::move(earlier));

    EXPECT_TRUE(earlierOutcome.finished && !earlierOutcome.threw());
    EXPECT_EQ(writes(), QStringList({ identify("lights/l4", false), identify("lights/l4", true) }));
    EXPECT_EQ(holder->identifyingDevices(), logical({ "s20", "l4" }));
}

// Closing stops what it started; the closed holder still sends later calls and publishes nothing.
TEST_F(IdentifyDevicesTest, ClosingStopsEveryIdentificationAndLaterCallsStillSend)
{
    // Picked before the log is emptied, because the last check compares all logged lines and not
    // just the writes.
    const auto first = logical({ "l1" });
    run(holder->identifyLogicalDevices(logical({ "l1", "l2", "ls1", "s20" }), {}));
    log.take();

    // Closing returns without a task to wait for; settling gives the stop requests time to arrive.
    // The push-button s20 gets none, as its start sent none.
    holder->close();
    settle();
    const QStringList closing = log.take();
    run(holder->identifyLogicalDevices(first, {}));

    EXPECT_EQ(closing,
        QStringList({ identify("lights/l1", false), identify("lights/l2", false),
            identify("controls/sensors/ls1", false) }));
    EXPECT_EQ(log.lines(), QStringList({ identify("lights/l1", true) }));
    EXPECT_EQ(holder->identifyingDevices(), first);
}

} // namespace
