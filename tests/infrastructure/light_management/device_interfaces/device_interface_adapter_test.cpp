/*
 * Drives the device interface adapter against a simulated controller and checks what it sends,
 * which caches it drops, which states it publishes and what its streams deliver. A scan is started
 * first and then followed through a stream fed by polling; a gateway update likewise has to be
 * started before its progress can be asked for. Streams and states arrive through the event loop,
 * so the tests wait for them before comparing, and then let further periods pass to prove that
 * polling has stopped. Request counts and recorded drops accumulate during a test, hence the many
 * snapshots and clears.
 */
#include "device_interface_fixture.h"

#include "domain/light_management/domain_error/domain_error_exception.h"

#include <QElapsedTimer>

namespace domain {

// GoogleTest finds PrintTo by argument-dependent look-up, so it has to stand in the namespace of
// the printed type. With it, a failed comparison shows (2, 1, 0) instead of raw bytes.
inline void PrintTo(const DeviceInterfaceFirmwareUpdateProgress& progress, std::ostream* out)
{
    *out << '(' << progress.gatewaysToUpdate << ", " << progress.updatedGateways << ", "
         << progress.isFinished << ')';
}

inline void PrintTo(DeviceInterfaceAdapterState state, std::ostream* out)
{
    *out << toText(state).toStdString();
}

} // namespace domain

namespace test {
namespace {

using namespace std::chrono_literals;
using domain::DeviceInterface;
using domain::InterfaceScanType;
using Progress = domain::DeviceInterfaceFirmwareUpdateProgress;
using States = std::vector<domain::DeviceInterfaceAdapterState>;
using Json = ResourceStore::Json;

// A PUT to busScan starts a scan of line1 and a GET reads that line's own scan record; scanList is
// the shared list that the ordinary scan stream polls.
const QString busScan = QStringLiteral("rest/mods/dali/interfaces/line1/busscan");
const QString scanList = QStringLiteral("rest/devices/devicescan");
const QString updateList = QStringLiteral("rest/mods/dali/ethernet/update");

// Qt's coarse timers may fire up to 5 % early.
bool waitedAtLeast(qint64 elapsedMs, std::chrono::milliseconds wait)
{
    // Multiplying before dividing keeps the integer arithmetic exact enough for short scaled
    // waits: a wait of 1000 ms is accepted from 950 ms on.
    return elapsedMs >= wait.count() * 95 / 100;
}

// An exception_ptr can be inspected only by rethrowing it. The pointer must not be null, so
// callers first assert that there was a failure.
domain::DomainError errorOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const domain::DomainErrorException& error) {
        return error.error();
    } catch (...) {
        // A foreign exception fails the test here; the unknown returned below merely lets the
        // function finish.
        ADD_FAILURE() << "not a DomainErrorException";
    }
    return domain::DomainError::unknown;
}

class DeviceInterfaceAdapterTest : public DeviceInterfaceFixture
{
protected:
    DeviceInterface line1() { return lineNamed(QStringLiteral("line1")); }

    // The progress stream of an update started now; the start must succeed.
    Received<Progress>& followUpdate()
    {
        // The update has to be running before its stream is requested, because updateProgress()
        // returns an empty optional when no update is under way.
        complete(adapter->updateFirmwares());
        const auto stream = adapter->updateProgress();
        // An ASSERT would need a void function, so the missing stream is reported with EXPECT and
        // the access is guarded separately.
        EXPECT_TRUE(stream.has_value());
        if (stream)
            progress.listenTo(*stream);
        return progress;
    }

    // Lets a few more periods pass, so that a poll that should not come would have come.
    void letPeriodsPass() { spinEventLoop(scaled(10s)); }

    // Gives the arrival time of the first request, counted from index from, whose method and path
    // begin with line. The result is -1 when there is none, which lets callers poll it with
    // waitUntil. As a prefix match, "GET rest/devices/structures" also finds the path with a
    // trailing slash.
    qint64 receivedAt(qsizetype from, const QString& line) const
    {
        for (qsizetype i = from; i < controller->requests().size(); ++i) {
            const SimulatedRequest& request = controller->requests().at(i);
            if ((QString::fromLatin1(request.method) + u' ' + request.path).startsWith(line))
                return request.receivedAtMs;
        }
        return -1;
    }

    // Kept in the fixture because the stream goes on delivering after followUpdate() has returned.
    Received<Progress> progress;
};

// Covers the whole course of a full scan: the caches dropped at its start, the two values of the
// stream, the states, the lists dropped at its end and the delayed read of the buildings.
TEST_F(DeviceInterfaceAdapterTest, AFullScanIsFollowedToItsEndAndTheBuildingsAreReadTwoSecondsLater)
{
    const DeviceInterface line = line1();
    // Reading the line above may already have left requests and drops behind, so both are measured
    // from here.
    drops->clear();
    const qsizetype before = requestCount();
    complete(adapter->startScan(line, InterfaceScanType::full));
    EXPECT_EQ(*drops,
        (QStringList {
            "devices of line1", "groups all", "task modules all", "sensor groups all", "scenes all" }));
    // Cleared again to tell the drops at the scan's end from those at its start.
    drops->clear();

    Received<DeviceInterface> scan;
    scan.listenTo(valueOf(adapter->startDeviceScan(line)));
    ASSERT_TRUE(waitUntil([&scan] { return scan.ended; }));
    ASSERT_EQ(scan.values.size(), 2u);
    // While the scan runs, the stream repeats the line as it was passed in, with just the active
    // flag and the progress replaced.
    EXPECT_EQ(scan.values[0].scanInformation(), line.scanInformation().copyWith(true, 40));
    EXPECT_EQ(scan.values[0].name(), line.name());
    EXPECT_EQ(scan.values[1].scanInformation(),
        (domain::InterfaceScanInformation {
            .type = InterfaceScanType::full, .active = false, .progress = 100 }));
    // The state reaches its listeners posted, possibly a turn after the scan's end.
    ASSERT_TRUE(waitUntil([this] { return states.values.size() >= 2; }));
    EXPECT_EQ(states.values,
        (States { domain::DeviceInterfaceAdapterState::runningDeviceScan,
            domain::DeviceInterfaceAdapterState::idle }));
    // Only the first three drops are compared, so later ones, such as those around the read of the
    // buildings, do not disturb the check.
    EXPECT_EQ(drops->mid(0, 3), (QStringList { "devices list", "task modules list", "sensor groups list" }));

    ASSERT_TRUE(
        waitUntil([&] { return receivedAt(before, QStringLiteral("GET rest/devices/structures")) >= 0; }));
    // The delay is measured between the arrivals at the controller, from the request that started
    // the scan to the read of the buildings, and so does not depend on when the test gets its
    // turn.
    EXPECT_TRUE(waitedAtLeast(receivedAt(before, QStringLiteral("GET rest/devices/structures"))
            - receivedAt(before, QStringLiteral("PUT ") + busScan),
        scaled(2s)));
    letPeriodsPass();
    // Two polls of the shared list and one read of the line's own record serve the two stream
    // values. Since the list is exact, it also shows that no poll follows the end and that the
    // buildings are read once.
    EXPECT_EQ(requestsSince(before),
        (QStringList {
            QStringLiteral("PUT ") + busScan + QStringLiteral(R"( {"active":true,"mode":"FullScan"})"),
            QStringLiteral("GET rest/devices/structures/"), QStringLiteral("GET ") + scanList,
            QStringLiteral("GET ") + scanList, QStringLiteral("GET ") + busScan }));
}

// A partial scan leaves the known devices in place, so neither caches nor buildings need a
// refresh.
TEST_F(DeviceInterfaceAdapterTest, APartialScanDropsNoCacheAndReloadsNoBuilding)
{
    const DeviceInterface line = line1();
    drops->clear();
    const qsizetype before = requestCount();
    complete(adapter->startScan(line, InterfaceScanType::partial));
    letPeriodsPass();
    EXPECT_TRUE(drops->isEmpty());
    // Nobody listens to a stream here, so the PUT stays the sole request: starting a scan does not
    // poll by itself.
    EXPECT_EQ(requestsSince(before),
        QStringList {
            QStringLiteral("PUT ") + busScan + QStringLiteral(R"( {"active":true,"mode":"PartialScan"})") });
    // Without a followed line nothing notices the end of the scan, and the state stays at running.
    EXPECT_EQ(states.values, States { domain::DeviceInterfaceAdapterState::runningDeviceScan });
}

// The detailed stream reads the line's own record instead of the shared list. The inactive value
// is still delivered, as the last one, so a listener sees the final result before the end.
TEST_F(DeviceInterfaceAdapterTest, ADetailedScanEndsWithTheFirstInactiveValue)
{
    const DeviceInterface line = line1();
    complete(adapter->startScan(line, InterfaceScanType::partial));
    Received<DeviceInterface> detailed;
    detailed.listenTo(valueOf(adapter->startDetailedDeviceScan(line)));
    ASSERT_TRUE(waitUntil([&detailed] { return detailed.ended; }));
    ASSERT_EQ(detailed.values.size(), 2u);
    EXPECT_EQ(detailed.values[0].scanInformation().progress, 40);
    EXPECT_TRUE(detailed.values[0].scanInformation().active);
    EXPECT_EQ(detailed.values[1].scanInformation().type, InterfaceScanType::partial);
    EXPECT_FALSE(detailed.values[1].scanInformation().active);
    // The count is taken after the stream has ended; an unchanged count some periods later shows
    // that the polling ended with it.
    const qsizetype reads = countOf("GET", busScan);
    letPeriodsPass();
    EXPECT_EQ(countOf("GET", busScan), reads);
}

// A line followed while its own record shows no scan ends at the first poll with that record; stopping the
// only followed line ends a running scan.
TEST_F(DeviceInterfaceAdapterTest, FollowingEndsWhenNothingIsLeftToFollow)
{
    const DeviceInterface line = line1();
    // No scan was started, so the single value is the line's inactive record and the state goes
    // straight to idle.
    Received<DeviceInterface> unlisted;
    unlisted.listenTo(valueOf(adapter->startDeviceScan(line)));
    ASSERT_TRUE(waitUntil([&unlisted] { return unlisted.ended; }));
    ASSERT_EQ(unlisted.values.size(), 1u);
    EXPECT_FALSE(unlisted.values[0].scanInformation().active);
    // The state stream is delivered apart from the line's: its value may come after the line's end.
    ASSERT_TRUE(waitUntil([this] { return !states.values.empty(); }));
    EXPECT_EQ(states.values, States { domain::DeviceInterfaceAdapterState::idle });

    complete(adapter->startScan(line, InterfaceScanType::partial));
    Received<DeviceInterface> stopped;
    stopped.listenTo(valueOf(adapter->startDeviceScan(line)));
    // Stopped before a poll could deliver anything, so the stream ends without a value. The state
    // is idle as soon as stopScan() returns, whereas the end of the stream and the published state
    // need the event loop.
    adapter->stopScan(line);
    EXPECT_EQ(adapter->currentState(), domain::DeviceInterfaceAdapterState::idle);
    ASSERT_TRUE(waitUntil([&stopped] { return stopped.ended; }));
    EXPECT_TRUE(stopped.values.empty());
    ASSERT_TRUE(waitUntil([this] { return states.values.size() >= 3; }));
    // The first idle still comes from the unlisted line above, since the recorded states are not
    // cleared in between.
    EXPECT_EQ(states.values,
        (States { domain::DeviceInterfaceAdapterState::idle,
            domain::DeviceInterfaceAdapterState::runningDeviceScan,
            domain::DeviceInterfaceAdapterState::idle }));
    // The poll after the stop finds nothing followed and ends the polling.
    letPeriodsPass();
    // Counting starts after some periods, because one poll that was already due may still come
    // after the stop.
    const qsizetype polls = countOf("GET", scanList);
    letPeriodsPass();
    EXPECT_EQ(countOf("GET", scanList), polls);
}

TEST_F(DeviceInterfaceAdapterTest, PollsNeverQueueUpBehindSlowAnswers)
{
    // Only the poll timers run fast, each answer outlasting two of their ticks. Every request keeps the
    // bounds of real time: a bound shrunk with the polls' pace runs out on a busy machine, and the caller's
    // next try of the read shows as one poll too many.
    const foundation::TimeSource::ScopedScale realTime { 1.0 };
    const double pollPace = 0.05;
    const auto answerDelay = std::chrono::milliseconds(375);
    // The delay is set before the line is even read, so it holds for all requests of this test.
    controller->setAnswerDelay(answerDelay);
    const DeviceInterface line = line1();
    complete(adapter->startScan(line, InterfaceScanType::partial));
    Received<DeviceInterface> scan;
    {
        // The faster scale covers just the start of the stream; it ends with this block, and what
        // follows runs in real time again.
        const foundation::TimeSource::ScopedScale polling { pollPace };
        scan.listenTo(valueOf(adapter->startDeviceScan(line)));
    }
    ASSERT_TRUE(waitUntil([&scan] { return scan.ended; }));
    // Three answer delays, 1125 ms, are enough for a queued poll to reach the controller and be
    // counted.
    waitOwnTime(answerDelay * 3);
    // At most one open request shows that polls do not overlap; the total of two shows that ticks
    // during a pending answer are skipped and not made up for later.
    EXPECT_EQ(controller->mostOpenAtOnce("GET", scanList), 1);
    EXPECT_EQ(countOf("GET", scanList), 2);

    presentApex();
    // Has to be set before followUpdate(), because starting an update already reads the update
    // list.
    interfaceApi->paceStepAfterNextUpdateList(pollPace);
    followUpdate();
    ASSERT_TRUE(waitUntil([this] { return progress.ended; }));
    EXPECT_FALSE(progress.error);
    waitOwnTime(answerDelay * 3);
    // How many polls fit into the update depends on the machine's speed; that none waits behind another
    // does not.
    EXPECT_EQ(controller->mostOpenAtOnce("GET", updateList), 1);
}

// A gateway counts as updated once it has been seen offline and is back, so the numbers go from 0
// to 1 to 2 of 2, and the last value carries the finished flag.
TEST_F(DeviceInterfaceAdapterTest, AGatewayUpdateCountsGatewaysThatWentOfflineAndCameBack)
{
    presentApex();
    followUpdate();
    ASSERT_TRUE(waitUntil([this] { return progress.ended; }));
    EXPECT_EQ(progress.values, (std::vector<Progress> { { 2, 0, false }, { 2, 1, false }, { 2, 2, true } }));
    ASSERT_TRUE(waitUntil([this] { return states.values.size() >= 2; }));
    EXPECT_EQ(states.values,
        (States { domain::DeviceInterfaceAdapterState::runningGatewayUpdate,
            domain::DeviceInterfaceAdapterState::idle }));
    // The last drop is compared alone, as earlier ones do not matter here. With no drops at all,
    // value() gives an empty string, so the test fails instead of reading out of range.
    EXPECT_EQ(drops->value(drops->size() - 1), QStringLiteral("devices all"));
    const qsizetype polls = countOf("GET", updateList);
    letPeriodsPass();
    EXPECT_EQ(countOf("GET", updateList), polls);
    // A finished update leaves no stream behind, so a late caller gets an empty optional.
    EXPECT_FALSE(adapter->updateProgress().has_value());
}

TEST_F(DeviceInterfaceAdapterTest, AGatewayReportingSuccessWithoutGoingOfflineIsNotCounted)
{
    presentApex();
    // Both gateways start connected. In the second answer the hall gateway reports success without
    // having been offline, and the office gateway has gone offline but not returned, so neither
    // counts.
    interfaces().scriptGatewayUpdate(
        { Json::array({ DeviceInterfaceState::gateway("Gateway hall", "192.0.2.21", true),
              DeviceInterfaceState::gateway("Gateway office", "192.0.2.22", true) }),
            Json::array({ DeviceInterfaceState::gateway("Gateway hall", "192.0.2.21", true, true),
                DeviceInterfaceState::gateway("Gateway office", "192.0.2.22", false) }) });
    followUpdate();
    ASSERT_TRUE(waitUntil([this] { return progress.values.size() >= 2; }));
    EXPECT_EQ(progress.values[0], (Progress { 2, 0, false }));
    EXPECT_EQ(progress.values[1], (Progress { 2, 0, false }));

    // This script does not lead to a finished update, so the test ends it by hand. The state and
    // the stream handle change at once, the listener sees the end later.
    adapter->stopUpdateProgress();
    EXPECT_EQ(adapter->currentState(), domain::DeviceInterfaceAdapterState::idle);
    EXPECT_FALSE(adapter->updateProgress().has_value());
    ASSERT_TRUE(waitUntil([this] { return progress.ended; }));
}

TEST_F(DeviceInterfaceAdapterTest, AGatewayMissingFromTheListEndsTheUpdateAtTheDeadline)
{
    presentApex();
    // The office gateway is missing from the second and third answers, while the hall gateway goes
    // offline and returns. The total stays at the 2 gateways of the start, so the progress stops
    // at 1 of 2.
    interfaces().scriptGatewayUpdate(
        { Json::array({ DeviceInterfaceState::gateway("Gateway hall", "192.0.2.21", true),
              DeviceInterfaceState::gateway("Gateway office", "192.0.2.22", true) }),
            Json::array({ DeviceInterfaceState::gateway("Gateway hall", "192.0.2.21", false) }),
            Json::array({ DeviceInterfaceState::gateway("Gateway hall", "192.0.2.21", true, true) }) });
    followUpdate();
    ASSERT_TRUE(waitUntil([this] { return progress.values.size() >= 3; }));
    EXPECT_EQ(progress.values.back(), (Progress { 2, 1, false }));
    // A missing gateway alone does not end the update; it may still come back until the deadline.
    EXPECT_FALSE(progress.ended);

    // The deadline is measured on the test's clock, so advancing it by 20 minutes passes it
    // without waiting. The stream then ends with an error, not with a finished value.
    clock->advance(std::chrono::minutes(20));
    ASSERT_TRUE(waitUntil([this] { return progress.ended; }));
    ASSERT_TRUE(progress.error);
    EXPECT_EQ(errorOf(progress.error), domain::DomainError::technicalError);
    ASSERT_TRUE(waitUntil([this] { return states.values.size() >= 2; }));
    EXPECT_EQ(states.values,
        (States { domain::DeviceInterfaceAdapterState::runningGatewayUpdate,
            domain::DeviceInterfaceAdapterState::idle }));
    EXPECT_FALSE(adapter->updateProgress().has_value());
    const qsizetype polls = countOf("GET", updateList);
    letPeriodsPass();
    EXPECT_EQ(countOf("GET", updateList), polls);
}

// A scan or update that cannot start, or a scan list that cannot be read ten times in a row, leaves the
// adapter idle; the failure reaches the caller or the stream.
TEST_F(DeviceInterfaceAdapterTest, FailuresLeaveTheAdapterIdle)
{
    controller->failFirst("PUT", busScan, 500);
    auto refused = runTask(adapter->startScan(line1(), InterfaceScanType::full));
    ASSERT_TRUE(refused.threw());
    EXPECT_EQ(errorOf(refused.error), domain::DomainError::technicalError);
    ASSERT_TRUE(waitUntil([this] { return states.values.size() >= 2; }));
    // The running state is published before the controller has answered, so a refused start shows
    // as running followed by idle.
    EXPECT_EQ(states.values,
        (States { domain::DeviceInterfaceAdapterState::runningDeviceScan,
            domain::DeviceInterfaceAdapterState::idle }));
    // A refused full scan has changed nothing, so the caches stay, unlike after a failed gateway
    // write.
    EXPECT_TRUE(drops->isEmpty());

    complete(adapter->startScan(line1(), InterfaceScanType::partial));
    // The failures are just enough to use up the adapter's patience; one fewer and the next poll
    // would be answered and the stream would go on.
    controller->failFirst("GET", scanList, 500, infra::RestDeviceScanStreamer::failedPollsToGiveUp);
    Received<DeviceInterface> scan;
    scan.listenTo(valueOf(adapter->startDeviceScan(line1())));
    ASSERT_TRUE(waitUntil([&scan] { return scan.ended; }));
    EXPECT_TRUE(scan.values.empty());
    ASSERT_TRUE(scan.error);
    EXPECT_EQ(errorOf(scan.error), domain::DomainError::technicalError);
    EXPECT_TRUE(
        waitUntil([this] { return states.values.back() == domain::DeviceInterfaceAdapterState::idle; }));
    letPeriodsPass();
    // This test reads the scan list nowhere else, so the total equals the number of failed polls
    // and shows that polling stops after the last one.
    EXPECT_EQ(countOf("GET", scanList), infra::RestDeviceScanStreamer::failedPollsToGiveUp);

    presentApex();
    states.values.clear();
    // An update needs both the POST that starts it and the first read of the update list, and a
    // failure of either has to reach the caller. The paths are regular expressions, hence the
    // escaped question mark.
    for (const QString& refusedPath :
        { QStringLiteral("rest/mods/dali/ethernet/update\\?update"), updateList }) {
        SCOPED_TRACE(refusedPath.toStdString());
        controller->failFirst(refusedPath == updateList ? "GET" : "POST", refusedPath, 500);
        auto update = runTask(adapter->updateFirmwares());
        ASSERT_TRUE(update.threw());
        EXPECT_EQ(errorOf(update.error), domain::DomainError::technicalError);
        EXPECT_EQ(adapter->currentState(), domain::DeviceInterfaceAdapterState::idle);
    }
}

TEST_F(DeviceInterfaceAdapterTest, GatewaysAreTakenIntoAndOutOfUseWithExactRequests)
{
    const DeviceInterface serial = line1();
    presentApex();
    const DeviceInterface hall = lineNamed(QStringLiteral("eth_hall_9001"));
    const DeviceInterface office = lineNamed(QStringLiteral("eth_office_9001"));
    // A lane not yet in use, whose id is made of its MAC and port.
    const DeviceInterface hallSecondPort = lineNamed(QStringLiteral("ethernet_0A1B2C3D4E5F_9002"));
    drops->clear();

    qsizetype before = requestCount();
    QElapsedTimer added;
    added.start();
    complete(adapter->addDeviceInterfaceByIpMacAndLane(domain::MAC(QStringLiteral("0a:1b:2c:3d:4e:70")),
        domain::IP(QStringLiteral("192.0.2.30")), domain::DaliLane::lane2));
    // The call does not return right after the POST but waits first, scaled from one second.
    EXPECT_TRUE(waitedAtLeast(added.elapsed(), scaled(1s)));
    // The lower-case MAC is sent in upper case, and lane 2 as port 9002. The IP is included since
    // the gateway was given by hand.
    EXPECT_EQ(requestsSince(before),
        QStringList {
            QStringLiteral("POST rest/mods/dali/ethernet "
                           R"({"ethernetDevicesToUse":[{"macAddress":"0A:1B:2C:3D:4E:70","port":9002,)"
                           R"("ipAddress":"192.0.2.30"}]})") });
    EXPECT_EQ(*drops, QStringList { "devices list" });

    before = requestCount();
    // Several lanes go into a single POST, in the order given and without their IP.
    complete(adapter->markAsInUse({ hallSecondPort, office }));
    EXPECT_EQ(requestsSince(before),
        QStringList {
            QStringLiteral("POST rest/mods/dali/ethernet "
                           R"({"ethernetDevicesToUse":[{"macAddress":"0A:1B:2C:3D:4E:5F","port":9002},)"
                           R"({"macAddress":"0A:1B:2C:3D:4E:60","port":9001}]})") });

    before = requestCount();
    drops->clear();
    // The serial line is passed over without a request; only the gateway lane leads to a DELETE,
    // addressed by MAC and port.
    complete(adapter->markAsNotInUse({ serial, hall }));
    EXPECT_EQ(requestsSince(before),
        QStringList {
            QStringLiteral("DELETE rest/mods/dali/ethernet?macAddress=0A:1B:2C:3D:4E:5F&port=9001") });
    // Taking a lane out of use removes its lights, so whole caches go and the buildings are read
    // again, whereas adding one drops just the device list.
    EXPECT_EQ(*drops, (QStringList { "devices all", "groups all" }));
    ASSERT_TRUE(
        waitUntil([&] { return receivedAt(before, QStringLiteral("GET rest/devices/structures")) >= 0; }));
}

// A gateway write that fails may have changed the controller all the same (the deletions before the
// failing one, or the whole write with its answer lost): it drops what it touches as a successful one
// does, so the next read of the lights comes from the controller, and deletions read the buildings again.
TEST_F(DeviceInterfaceAdapterTest, AFailedGatewayWriteDropsWhatItTouched)
{
    presentApex();
    const DeviceInterface hall = lineNamed(QStringLiteral("eth_hall_9001"));
    const DeviceInterface office = lineNamed(QStringLiteral("eth_office_9001"));
    const DeviceInterface hallSecondPort = lineNamed(QStringLiteral("ethernet_0A1B2C3D4E5F_9002"));
    const QString gateways = QStringLiteral("rest/mods/dali/ethernet");
    struct Row
    {
        const char* name;
        // Held as a function so that the write starts in its own turn, after the failure for it
        // has been set up.
        std::function<QCoro::Task<>()> write;
        QByteArray failingMethod;
        QString failingPath;
        QStringList drops;
        bool readsBuildings;
    };
    const Row rows[] = {
        { "added by hand",
            [&] {
                return adapter->addDeviceInterfaceByIpMacAndLane(
                    domain::MAC(QStringLiteral("0a:1b:2c:3d:4e:70")),
                    domain::IP(QStringLiteral("192.0.2.30")), domain::DaliLane::lane2);
            },
            "POST", gateways, { "devices list" }, false },
        { "taken into use",
            [&] {
                return adapter->markAsInUse({ hallSecondPort, office });
            },
            "POST", gateways, { "devices list" }, false },
        { "the second of two taken out of use",
            [&] {
                // The hall lane's deletion succeeds and the office lane's fails, which leaves the
                // controller half changed.
                return adapter->markAsNotInUse({ hall, office });
            },
            "DELETE",
            QRegularExpression::escape(gateways + QStringLiteral("?macAddress=0A:1B:2C:3D:4E:60&port=9001")),
            { "devices all", "groups all" }, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fills the light cache first; without this the read after the failure would go to the
        // controller anyway and prove nothing.
        valueOf(recordingDevices->getLightList());
        drops->clear();
        const qsizetype before = requestCount();
        controller->failFirst(row.failingMethod, row.failingPath, 500);

        auto outcome = runTask(row.write());

        ASSERT_TRUE(outcome.threw());
        EXPECT_EQ(errorOf(outcome.error), domain::DomainError::technicalError);
        EXPECT_EQ(*drops, row.drops);
        // One more request than before means that the cached lights were dropped by the failed
        // write.
        const qsizetype lightReads = countOf("GET", QStringLiteral("rest/devices/lights"));
        valueOf(recordingDevices->getLightList());
        EXPECT_EQ(countOf("GET", QStringLiteral("rest/devices/lights")), lightReads + 1);
        if (row.readsBuildings) {
            EXPECT_TRUE(waitUntil(
                [&] { return receivedAt(before, QStringLiteral("GET rest/devices/structures")) >= 0; }));
        }
    }
}

TEST_F(DeviceInterfaceAdapterTest, ABroadcastSendsTheOnStateFirstAndNothingWithoutABroadcastLight)
{
    // The line needs a light that reaches all of its devices, because a broadcast is sent as an
    // ordinary write to that light.
    addBroadcastLight(QStringLiteral("b1"), QStringLiteral("line1"), false, 100);
    const DeviceInterface line = line1();
    const domain::LightParameter parameter(
        domain::Brightness::fromDali(200), std::nullopt, domain::OnState { true });
    drops->clear();
    qsizetype before = requestCount();
    complete(adapter->broadcastLightParameter(line, parameter, true));
    // Switching on comes before the level; both go to b1, and the DALI value 200 is sent unchanged
    // as the level.
    EXPECT_EQ(requestsTo(before, QStringLiteral("PUT")),
        (QStringList { QStringLiteral(R"(PUT rest/devices/lights/b1/onoff {"on":true})"),
            QStringLiteral(R"(PUT rest/devices/lights/b1/levelcontrol {"level":200})") }));
    EXPECT_EQ(*drops, QStringList { "groups all" });

    controller->resources().set(QStringLiteral("rest/mods/dali/interfaces"),
        { { "daliInstancesCount", 0 }, { "daliInstancesFoundCount", 0 } });
    drops->clear();
    before = requestCount();
    const DeviceInterface withoutLight = line.copyWith(false);
    // Copies line1's values under the id line2, for which no broadcast light exists.
    const DeviceInterface otherLine(QStringLiteral("line2"), withoutLight.name(),
        withoutLight.connectionState(), withoutLight.type(), withoutLight.interfaceLightParameter(),
        withoutLight.details(), withoutLight.scanInformation(), withoutLight.interfaceError(), true, false);
    // A missing broadcast light is not an error: the call completes, sends no PUT and leaves the
    // caches alone.
    complete(adapter->broadcastLightParameter(otherLine, parameter, true));
    EXPECT_TRUE(requestsTo(before, QStringLiteral("PUT")).isEmpty());
    EXPECT_TRUE(drops->isEmpty());
}

TEST_F(DeviceInterfaceAdapterTest, AnUpdateIsAvailableOnlyForAConnectedGateway)
{
    presentApex();
    EXPECT_TRUE(valueOf(adapter->isFirmwareUpdateAvailable()));
    // Works on a copy of the controller's answer and changes nothing but the connection, so the
    // different result can come from that alone.
    Json updates = *controller->resources().get(updateList);
    for (Json& gateway : updates["gateways"])
        gateway["isConnected"] = false;
    controller->resources().set(updateList, updates);
    EXPECT_FALSE(valueOf(adapter->isFirmwareUpdateAvailable()));
}

} // namespace
} // namespace test
