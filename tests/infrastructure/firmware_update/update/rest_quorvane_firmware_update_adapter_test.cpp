/*
 * Runs the firmware update adapter against a simulated controller over real sockets and compares
 * the states it publishes with the requests the controller saw. Each test builds an adapter,
 * starts an update and waits for states, which a listener collects in one list. The controller
 * fetches the package from the adapter's own file server, while the adapter polls the controller
 * for progress. Time runs scaled down, so deadlines and poll periods shrink to milliseconds, while
 * the spins of the event loop are real milliseconds. An adapter has to be finished before another
 * is built, because they all serve on the same address and port.
 */
#include "foundation/async/time_source.h"
#include "infrastructure/firmware_update/rest_quorvane_firmware_update_adapter.h"
#include "infrastructure/user_management/rest_quorvane_management_adapter.h"
#include "support/controller/bound_http_client.h"
#include "support/controller/session_fixture.h"
#include "support/controller/simulated_ota_update.h"
#include "support/firmware/firmware_package.h"
#include "support/firmware/firmware_printers.h"
#include "support/fixture_bundle.h"
#include "support/wait_until.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using domain::FirmwareEdition;
using domain::FirmwareUpdateInformation;
using test::FirmwarePackage;

// Port 0 lets the system choose a free port on that address. The probe closes when it goes out of
// scope, so the file server can bind the same port later.
quint16 freePort(const QHostAddress& address)
{
    QTcpServer probe;
    probe.listen(address, 0);
    return probe.serverPort();
}

// A logged-in controller that installs what it fetches, a package in the documents folder and the adapter
// over both, serving from an address of its own towards the controller.
class FirmwareUpdateTest : public test::SessionFixture
{
protected:
    // The initializers follow the order of the member declarations: the folder exists before the
    // helper that points into it, and the package is generated before the simulated update that
    // takes its files. The bundle of assets is empty, so the package written below is the one the
    // storage has to offer.
    FirmwareUpdateTest()
        : documents(std::make_shared<infra::DocumentsFirmwareFilesHelper>(root.path()))
        , storage(std::make_shared<infra::LocalFirmwareStorage>(documents,
              std::make_shared<infra::AssetFirmwareFilesHelper>(
                  std::make_shared<test::FixtureBundle>(QList<std::pair<QString, QByteArray>> {}))))
        , package(FirmwarePackage::generate("1.16.0-rc4", { 300000, 5000 }))
        , ota(*controller, package.files)
    {
        package.writeInto(documents->getDownloadDirectory(FirmwareEdition::wifi));
        // Far more free memory than the package needs, so that a test starts installing unless it
        // presents a persona with less.
        test::Persona persona;
        persona.freeKb = 500000;
        present(persona);
        {
            // The login is none of what these tests time: at a hundredth of real time its request had 80 ms
            // to open a connection, which a busy machine sometimes missed.
            const foundation::TimeSource::ScopedScale realTime(1.0);
            EXPECT_TRUE(test::runTask(connectAs(persona)).value.has_value());
        }
        takeRequests();
    }
    // Finishes the update while the controller and the session of the base class still exist,
    // since those are destroyed only after this body. The adapter is null when a test never called
    // build.
    ~FirmwareUpdateTest() override
    {
        if (adapter)
            test::runTask(adapter->finishFirmwareUpdate());
    }

    // Makes a new adapter and listens to it; calling it again replaces both, but leaves the
    // collected states, so loops clear those themselves. Without source addresses the fixture's
    // own server address is used. The deadline is in unscaled time: the default of 30 minutes
    // lasts 18 s at a hundredth.
    void build(
        QStringList sourceAddresses = {}, std::chrono::milliseconds deadline = std::chrono::minutes(30))
    {
        if (sourceAddresses.isEmpty())
            sourceAddresses = { serverAddress.toString() };
        auto resolver = std::make_shared<infra::SourceIpAddressResolver>(
            std::make_shared<infra::SocketConnectionTester>(controller->serverPort()),
            [sourceAddresses] { return sourceAddresses; });
        // Taken as a copy, so that the callback kept by the adapter does not reach back into the
        // fixture.
        const QString controllerIp = controller->host();
        adapter = std::make_shared<infra::RestQuorvaneFirmwareUpdateAdapter>(
            infra::RestQuorvaneFirmwareUpdateAdapter::Dependencies {
                systemApi,
                std::make_shared<infra::UpdateFileServer>(documents),
                resolver,
                std::make_shared<infra::RestQuorvaneManagementAdapter>(systemApi, monitor),
                storage,
                [controllerIp] { return controllerIp; },
                port,
                deadline,
            });
        subscription = adapter->firmwareUpdateInformation().listen(
            [this](const FirmwareUpdateInformation& information) { informations.append(information); });
    }
    // Runs the start of an update to its end. It must not throw even when the start fails: a
    // failure shows as a published error state, which is what the failure tests wait for. Errors
    // of the file server arrive separately through the callback and are counted.
    void update(domain::Firmware firmware)
    {
        auto onError = [this] { ++fileServerErrors; };
        EXPECT_FALSE(test::runTask(adapter->updateFirmware(std::move(firmware), onError)).threw());
    }
    domain::Firmware firmware() { return test::valueOf(storage->getFirmware(FirmwareEdition::wifi)); }
    QList<domain::FirmwareUpdateStateEnum> states() const
    {
        QList<domain::FirmwareUpdateStateEnum> seen;
        for (const auto& information : informations)
            seen.append(information.state());
        return seen;
    }
    // The states in order, each run of equal ones as one.
    QList<domain::FirmwareUpdateStateEnum> stages() const
    {
        // Polling publishes the same state many times, so tests compare this shortened list. For
        // example started, idle, idle, uploading, uploading becomes started, idle, uploading,
        // while a state that returns after another one is listed again.
        QList<domain::FirmwareUpdateStateEnum> seen;
        for (const domain::FirmwareUpdateStateEnum state : states()) {
            if (seen.isEmpty() || seen.last() != state)
                seen.append(state);
        }
        return seen;
    }
    // Counts exact matches of method, blank and path, where the path includes the query, as in
    // "POST rest/system/power?reboot".
    int requestsTo(const QString& line) const
    {
        int count = 0;
        for (const auto& request : controller->requests())
            count += (QString::fromLatin1(request.method) + u' ' + request.path) == line ? 1 : 0;
        return count;
    }
    // Asks from the controller's address, as the controller itself would. Only whether a reply
    // comes counts, not its status, so the path need not be one that is served.
    bool serverListens() const
    {
        return test::BoundHttpClient(QHostAddress(controller->host()))
            .request(serverAddress, port, "GET", "/")
            .has_value();
    }

    // Stands before the other members, so it is already in force while they are built and stays
    // until they are gone. At 0.01 a second lasts 10 ms.
    foundation::TimeSource::ScopedScale scale { 0.01 };
    QTemporaryDir root;
    std::shared_ptr<infra::DocumentsFirmwareFilesHelper> documents;
    std::shared_ptr<infra::LocalFirmwareStorage> storage;
    FirmwarePackage package;
    test::SimulatedOtaUpdate ota;
    // Must stay ahead of the port, whose initializer looks for a free one on this address.
    QHostAddress serverAddress = test::TransportFixture::nextProcessLoopbackAddress();
    quint16 port = freePort(serverAddress);
    std::shared_ptr<infra::RestQuorvaneFirmwareUpdateAdapter> adapter;
    foundation::StreamSubscription subscription;
    QList<FirmwareUpdateInformation> informations;
    int fileServerErrors = 0;
};

// Follows one update from the order to flashing, then checks that finishing it silences the
// adapter. The expected stages include idle, which is what the adapter reports between its start
// and the first fetch.
TEST_F(FirmwareUpdateTest, TheControllerFetchesThePackageFromTheFileServerAndFlashesIt)
{
    build();
    update(firmware());
    ASSERT_TRUE(
        test::waitUntil([this] { return states().contains(domain::FirmwareUpdateStateEnum::flashing); }));
    EXPECT_EQ(stages(),
        QList<domain::FirmwareUpdateStateEnum>(
            { domain::FirmwareUpdateStateEnum::started, domain::FirmwareUpdateStateEnum::idle,
                domain::FirmwareUpdateStateEnum::uploading, domain::FirmwareUpdateStateEnum::flashing }));
    // No amount is known at the start; the last information must carry the size of the whole
    // package.
    EXPECT_EQ(informations.first().servedKilobytes(), std::nullopt);
    EXPECT_TRUE(ota.allMatched());
    QStringList names;
    for (const auto& file : package.files)
        names.append(file.first);
    // Compares the order too: the files have to be fetched in the order in which the package lists
    // them.
    EXPECT_EQ(ota.fetched(), names);
    const QString address = serverAddress.toString() + u':' + QString::number(port);
    // The pattern is anchored, so the URL must consist of exactly the server's address and port, a
    // path part of 32 lowercase hex digits and the name of the description file. Escaping keeps
    // the dots in the address and the file name from matching other characters.
    EXPECT_TRUE(
        QRegularExpression(QRegularExpression::anchoredPattern("http://" + QRegularExpression::escape(address)
                               + "/[0-9a-f]{32}/" + QRegularExpression::escape(package.descriptionName())))
            .match(ota.orderedUrl())
            .hasMatch())
        << ota.orderedUrl().toStdString();
    EXPECT_EQ(informations.last().servedKilobytes(), static_cast<double>(package.servedKilobytes()));
    EXPECT_EQ(fileServerErrors, 0);
    // With 500000 KB free there is no reason to restart the controller first.
    EXPECT_EQ(requestsTo("POST rest/system/power?reboot"), 0);

    EXPECT_FALSE(test::runTask(adapter->finishFirmwareUpdate()).threw());
    EXPECT_FALSE(serverListens());
    const qsizetype published = informations.size();
    // The wifi line polls every 11 s, which is 110 ms at this scale, so 300 ms would show at least
    // two further polls if polling went on.
    test::spinEventLoop(std::chrono::milliseconds(300));
    EXPECT_EQ(informations.size(), published) << "nothing arrives after the finish";
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores;
// the message is the status text the controller starts with.
struct LeftOverCase
{
    const char* name;
    QString message;
};

// GoogleTest finds this by argument type and prints the name on a failure instead of the raw bytes
// of the struct.
void PrintTo(const LeftOverCase& row, std::ostream* out)
{
    *out << row.name;
}

// The controller still shows how an earlier update ended when the next one starts.
class LeftOverMessageTest : public FirmwareUpdateTest, public ::testing::WithParamInterface<LeftOverCase>
{
};

TEST_P(LeftOverMessageTest, IsNotTakenForTheNewUpdatesOutcome)
{
    // Has to come before the update starts, so that the first poll already meets the old text.
    ota.report(GetParam().message);
    build();
    update(firmware());
    ASSERT_TRUE(
        test::waitUntil([this] { return states().contains(domain::FirmwareUpdateStateEnum::flashing); }));
    // The same stages as for a controller without a left-over message: taken at face value, the
    // old failure would bring an error and the old success an end before anything was fetched.
    EXPECT_EQ(stages(),
        QList<domain::FirmwareUpdateStateEnum>(
            { domain::FirmwareUpdateStateEnum::started, domain::FirmwareUpdateStateEnum::idle,
                domain::FirmwareUpdateStateEnum::uploading, domain::FirmwareUpdateStateEnum::flashing }));
    EXPECT_TRUE(ota.allMatched());
    EXPECT_EQ(informations.last().servedKilobytes(), static_cast<double>(package.servedKilobytes()));
}

INSTANTIATE_TEST_SUITE_P(FirmwareUpdate, LeftOverMessageTest,
    ::testing::Values(LeftOverCase { "failed", QStringLiteral("Failed: download error") },
        LeftOverCase { "flashing", QStringLiteral("Flashing") },
        LeftOverCase { "finished", QStringLiteral("UpdateOk") }),
    [](const ::testing::TestParamInfo<LeftOverCase>& info) { return std::string(info.param.name); });

// The download is held partway, so neither success nor failure can end the update before the
// deadline does.
TEST_F(FirmwareUpdateTest, TheDeadlineEndsPollingAndStopsTheFileServer)
{
    ota.holdAfter(1);
    // 60 s last 600 ms at a hundredth, well within the 5 s allowed for the error state below.
    build({}, std::chrono::seconds(60));
    update(firmware());
    ASSERT_TRUE(test::waitUntil([this] { return ota.isHeld(); }));
    // Shows that the server was up, without which its absence later would prove nothing.
    EXPECT_TRUE(serverListens());

    // The controller goes on answering that it downloads: only the deadline ends the update.
    ASSERT_TRUE(test::waitUntil([this] { return states().last() == domain::FirmwareUpdateStateEnum::error; },
        std::chrono::seconds(5)));
    EXPECT_EQ(stages(),
        QList<domain::FirmwareUpdateStateEnum>(
            { domain::FirmwareUpdateStateEnum::started, domain::FirmwareUpdateStateEnum::idle,
                domain::FirmwareUpdateStateEnum::uploading, domain::FirmwareUpdateStateEnum::error }));
    // Waits instead of checking once, because the server may still be closing when the error state
    // is published.
    EXPECT_TRUE(test::waitUntil([this] { return !serverListens(); }));
    const int polls = requestsTo("GET rest/system/otaupdate");
    test::spinEventLoop(std::chrono::milliseconds(300));
    EXPECT_EQ(requestsTo("GET rest/system/otaupdate"), polls) << "no poll after the deadline";
}

// The stages are only the first ones expected, as an update that starts runs on beyond them. No
// value in freeKb stands for a controller that does not tell its free memory.
struct MemoryCase
{
    const char* name;
    std::optional<qint64> freeKb;
    QList<domain::FirmwareUpdateStateEnum> stages;
    int restarts;
};

// Free memory must exceed the limit, not just reach it. For a package of size 20000 the limit is
// 26000: with 26000 the controller is restarted, with 26001 the update starts. Without a figure
// the adapter neither installs nor restarts but publishes an error.
TEST_F(FirmwareUpdateTest, TheFreeMemoryDecidesBetweenInstallingAndRestarting)
{
    const std::vector<MemoryCase> cases {
        { "exactly the package and the reserve", 26000, { domain::FirmwareUpdateStateEnum::rebootForMemory },
            1 },
        { "one kilobyte more", 26001,
            { domain::FirmwareUpdateStateEnum::started, domain::FirmwareUpdateStateEnum::idle }, 0 },
        { "no free memory given", std::nullopt, { domain::FirmwareUpdateStateEnum::error }, 0 },
    };
    for (const MemoryCase& row : cases) {
        SCOPED_TRACE(row.name);
        test::Persona persona;
        persona.freeKb = row.freeKb;
        present(persona);
        informations.clear();
        build();
        // The recorded requests add up over the rows, so each row counts restarts from here.
        const int restartsBefore = requestsTo("POST rest/system/power?reboot");
        const domain::Firmware current = firmware();
        // Replaces the size of the generated package by a fixed one, which keeps the limit at
        // 26000 whatever the generator produces.
        update(domain::Firmware(current.version(), 20000, current.jsonFileUri()));
        const auto restarts = [&] { return requestsTo("POST rest/system/power?reboot") - restartsBefore; };
        EXPECT_TRUE(test::waitUntil(
            [&] { return stages().size() >= row.stages.size() && restarts() >= row.restarts; }));
        // Cut to the expected length, since the installing row may already have gone on to
        // uploading.
        EXPECT_EQ(stages().mid(0, row.stages.size()), row.stages);
        // Rows that expect no restart meet the wait above without one, so this pause gives an
        // unwanted or a second restart time to appear.
        test::spinEventLoop(std::chrono::milliseconds(100));
        EXPECT_EQ(restarts(), row.restarts);
        // Frees the port for the adapter of the next row.
        test::runTask(adapter->finishFirmwareUpdate());
    }
}

// Each arrange sets up its obstacle and calls build itself, because one obstacle is an argument of
// build and the others must be in place around it.
struct StartFailureCase
{
    const char* name;
    std::function<void()> arrange;
};

// The start can fail at three points: finding an address the controller can reach, opening the
// file server and giving the order to the controller. All three must end alike, with error as the
// last state, no more polls and no server left.
TEST_F(FirmwareUpdateTest, AFailedStartPublishesErrorStopsPollingAndTheServer)
{
    QTcpServer squatter;
    const std::vector<StartFailureCase> cases {
        // An address of no interface here: nothing reaches the controller from it.
        { "no source address", [this] { build({ QStringLiteral("192.0.2.1") }); } },
        { "port taken",
            [this, &squatter] {
                // Holds the very address and port the adapter is about to serve on, so its server
                // cannot bind them.
                squatter.listen(serverAddress, port);
                build();
            } },
        { "order refused",
            [this] {
                controller->failFirst("PUT", QStringLiteral("rest/system/otaupdate"), 500);
                build();
            } },
    };
    for (const StartFailureCase& row : cases) {
        SCOPED_TRACE(row.name);
        informations.clear();
        row.arrange();
        update(firmware());
        ASSERT_TRUE(
            test::waitUntil([this] { return states().contains(domain::FirmwareUpdateStateEnum::error); }));
        const int polls = requestsTo("GET rest/system/otaupdate");
        // More than three poll periods of 110 ms, so polling that went on would show in the count.
        test::spinEventLoop(std::chrono::milliseconds(400));
        EXPECT_EQ(requestsTo("GET rest/system/otaupdate"), polls) << "no poll after the failure";
        EXPECT_EQ(states().last(), domain::FirmwareUpdateStateEnum::error);
        // Closed before the check, so that the check concerns the adapter's server alone. In the
        // rows where it never listened this does nothing.
        squatter.close();
        EXPECT_FALSE(serverListens());
        test::runTask(adapter->finishFirmwareUpdate());
    }
}

// The first part measures the period for two firmware lines, the second makes the answers slower
// than the period. Times are those at which the controller received the reads.
TEST_F(FirmwareUpdateTest, PollsFollowTheLinesPeriodAndNeverOverlap)
{
    struct PeriodCase
    {
        FirmwareEdition edition;
        // The expected gap in real milliseconds at a scale of 0.05: 3 s give 150 and 11 s give
        // 550.
        qint64 periodMs;
    };
    // 3 s and 11 s at a twentieth of real time: coarse enough for a busy machine.
    const foundation::TimeSource::ScopedScale twentieth(0.05);
    for (const PeriodCase row :
        { PeriodCase { FirmwareEdition::apex, 150 }, PeriodCase { FirmwareEdition::wifi, 550 } }) {
        SCOPED_TRACE(domain::toText(row.edition).toStdString());
        build();
        const domain::Firmware current = firmware();
        // Only the edition changes between rows, and it decides the period; size and description
        // file stay those of the wifi package.
        domain::FirmwareVersion::Numbers numbers { row.edition, 1, 16, 0, 4, 0, QStringLiteral("std") };
        // Marks where this row's requests begin, as the controller keeps those of earlier rows.
        const qsizetype first = controller->requests().size();
        update(domain::Firmware(domain::FirmwareVersion(numbers), current.size(), current.jsonFileUri()));
        test::spinEventLoop(std::chrono::milliseconds(row.periodMs * 6));
        test::runTask(adapter->finishFirmwareUpdate());
        QList<qint64> times;
        for (qsizetype i = first; i < controller->requests().size(); ++i) {
            const auto& request = controller->requests()[i];
            if (request.method == "GET" && request.path == u"rest/system/otaupdate")
                times.append(request.receivedAtMs);
        }
        ASSERT_GE(times.size(), 4);
        QList<qint64> gaps;
        for (qsizetype i = 1; i < times.size(); ++i)
            gaps.append(times[i] - times[i - 1]);
        // Takes the median, so a single gap stretched by a busy machine does not fail the test.
        // The 30 percent allow 105 to 195 ms for apex and 385 to 715 ms for wifi, ranges that do
        // not meet, so mixed-up periods are noticed.
        std::sort(gaps.begin(), gaps.end());
        EXPECT_NEAR(gaps[gaps.size() / 2], row.periodMs, row.periodMs * 0.3);
    }

    // Answers slower than the period (and faster than a read's time-out): each read waits for the one before.
    controller->setAnswerDelay(std::chrono::milliseconds(70));
    // Now the apex period is 30 ms. The delay of 70 ms lies between that and the 80 ms a request
    // may take at this scale, so reads neither keep pace with the period nor time out.
    const foundation::TimeSource::ScopedScale hundredth(0.01);
    build();
    const domain::Firmware current = firmware();
    domain::FirmwareVersion::Numbers apex { FirmwareEdition::apex, 1, 16, 0, 4, 0, QStringLiteral("std") };
    const qsizetype first = controller->requests().size();
    update(domain::Firmware(domain::FirmwareVersion(apex), current.size(), current.jsonFileUri()));
    test::spinEventLoop(std::chrono::milliseconds(600));
    QList<qint64> times;
    for (qsizetype i = first; i < controller->requests().size(); ++i) {
        const auto& request = controller->requests()[i];
        if (request.method == "GET" && request.path == u"rest/system/otaupdate")
            times.append(request.receivedAtMs);
    }
    ASSERT_GE(times.size(), 3);
    // Overlapping reads would arrive about 30 ms apart. Reads that wait for the answer are at
    // least 70 ms apart, less 5 ms for the clock.
    for (qsizetype i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 65);
}

} // namespace
