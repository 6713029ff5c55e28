/*
 * Tests the clients for device interfaces and device types in two ways. The tables feed
 * ClientExchangeTest, which runs one operation a row and compares the request sent, the text of
 * the result and the errors published. The fixture tests cover what a row cannot express: how long
 * a call takes, what may run meanwhile, and that nothing is sent at all. The request data and
 * bodies at the top are shared between rows, and the lanes also serve the fixture tests.
 */
#include "client_exchange.h"

#include "domain/light_management/device_interface/mac.h"
#include "support/run_task.h"

#include <QElapsedTimer>

namespace {

using domain::CommunicationError;
using infra::ManageEthernetDeviceInterfaceRequestData;
using test::ClientExchangeTest;
using test::Clients;
using test::ExchangeCase;
using test::reply;

// Holds the same line1 that the scan operations pass; the path is shared by the GET that reads a
// scan and the PUT that starts one.
const QString busScanPath = QStringLiteral("rest/mods/dali/interfaces/line1/busscan");
const QString ethernetPath = QStringLiteral("rest/mods/dali/ethernet");
const QString typesPath = QStringLiteral("rest/devices/types/");

// The members are the IP address, the MAC address and the port. This one has an IP address, which
// then appears in the body.
const ManageEthernetDeviceInterfaceRequestData byHand { QStringLiteral("10.0.0.9"),
    QStringLiteral("00:1A:2B:3C:4D:5E"), 9001 };
// Two lanes of one MAC address that differ in the port alone. Their empty IP address must leave
// the ipAddress key out of the body, not send it as null.
const ManageEthernetDeviceInterfaceRequestData foundLane1 { std::nullopt, QStringLiteral("00:1A:2B:3C:4D:5E"),
    9001 };
const ManageEthernetDeviceInterfaceRequestData foundLane2 { std::nullopt, QStringLiteral("00:1A:2B:3C:4D:5E"),
    9002 };
// Compared with the request's body as a whole text, so the key order and the absence of spaces
// count: ipAddress comes last here although the struct takes it first.
const QByteArray byHandBody
    = R"({"ethernetDevicesToUse":[{"macAddress":"00:1A:2B:3C:4D:5E","port":9001,"ipAddress":"10.0.0.9"}]})";

// Has to agree field by field with sensorTypeJson below; a change to one needs the same change to
// the other.
dto::DeviceTypeInfoDto sensorType()
{
    dto::DeviceTypeInfoDto type;
    type.id = 7;
    type.deviceCategory = domain::DeviceType::basicSensor;
    type.manufacturer = QStringLiteral("Acme");
    type.model = QStringLiteral("PIR 360");
    type.toc = QStringLiteral("S-1");
    type.height = 0.05;
    type.width = 0.1;
    type.depth = 0.1;
    return type;
}

// Used in both directions, as an answer that getAll reads and as the body that createAll must
// send. The category travels as a number, 2 for basicSensor.
const QByteArray sensorTypeJson
    = R"({"id":7,"deviceCategory":2,"manufacturer":"Acme","model":"PIR 360","toc":"S-1",)"
      R"("height":0.05,"width":0.1,"depth":0.1})";

// Captures the flag by value because the returned operation outlives this call. true must send the
// mode FullScan, false PartialScan.
auto startScan(bool fullScan)
{
    return [fullScan](Clients& c) {
        return test::textOf(c.deviceInterfaces.startDeviceScan(QStringLiteral("line1"), fullScan));
    };
}
auto addByHand
    = [](Clients& c) { return test::textOf(c.deviceInterfaces.postEthernetDeviceInterfaces({ byHand })); };
auto createTypes = [](Clients& c) {
    return test::textOf(
        c.deviceTypes.createAll(foundation::OrderedSet<dto::DeviceTypeInfoDto> { sensorType() }));
};

// A row gives its name, the operation, the answer to inject, the expected method, path and body, a
// part of the result's text and the errors published. std::nullopt injects no answer and leaves
// the reply to the controller. The result need only contain the given text, so a row may stop
// after a record's first fields, while {} at the end demands that no error was published, as in
// the refused scans.
INSTANTIATE_TEST_SUITE_P(DeviceInterfaces, ClientExchangeTest,
    ::testing::Values(
        ExchangeCase { "lines",
            [](Clients& c) { return test::textOf(c.deviceInterfaces.getDaliInterfaces()); }, std::nullopt,
            "GET", "rest/mods/dali/interfaces", "", "DaliInterfaces(daliInstancesCount: 1", {} },
        ExchangeCase { "line_scan",
            [](Clients& c) {
                return test::textOf(c.deviceInterfaces.getInterfaceDeviceScan(QStringLiteral("line1")));
            },
            std::nullopt, "GET", busScanPath, "", "InterfaceDeviceScan(active: false", {} },
        ExchangeCase { "full_scan_started", startScan(true), std::nullopt, "PUT", busScanPath,
            R"({"active":true,"mode":"FullScan"})", "done", {} },
        ExchangeCase { "partial_scan_started", startScan(false), std::nullopt, "PUT", busScanPath,
            R"({"active":true,"mode":"PartialScan"})", "done", {} },
        ExchangeCase { "scan_refused_500_unreported", startScan(false), reply(500), "PUT", busScanPath,
            R"({"active":true,"mode":"PartialScan"})", "DomainErrorException(DomainError.technicalError)",
            {} },
        ExchangeCase { "scan_refused_403_left_to_the_caller", startScan(false), reply(403), "PUT",
            busScanPath, R"({"active":true,"mode":"PartialScan"})",
            "DomainErrorException(DomainError.insufficientRights)", {} },
        ExchangeCase { "device_scan",
            [](Clients& c) { return test::textOf(c.deviceInterfaces.getDeviceScan()); }, std::nullopt, "GET",
            "rest/devices/devicescan", "", "DeviceScan(active: false", {} },
        ExchangeCase { "gateways",
            [](Clients& c) { return test::textOf(c.deviceInterfaces.getDaliEthernetInterfaceDetailsList()); },
            std::nullopt, "GET", ethernetPath, "", "DaliEthernetInterfaceDetailsList(availableInstances: []",
            {} },
        ExchangeCase {
            "gateway_added_by_hand", addByHand, std::nullopt, "POST", ethernetPath, byHandBody, "done", {} },
        ExchangeCase { "found_lanes_taken_into_use",
            [](Clients& c) {
                // Both lanes travel in one request, in the order given. With two lanes this row
                // also goes through the pause measured further down.
                return test::textOf(
                    c.deviceInterfaces.postEthernetDeviceInterfaces({ foundLane1, foundLane2 }));
            },
            std::nullopt, "POST", ethernetPath,
            R"({"ethernetDevicesToUse":[{"macAddress":"00:1A:2B:3C:4D:5E","port":9001},)"
            R"({"macAddress":"00:1A:2B:3C:4D:5E","port":9002}]})",
            "done", {} },
        ExchangeCase { "gateway_refused_400", addByHand, reply(400), "POST", ethernetPath, byHandBody,
            "DomainErrorException(DomainError.wrongConfiguration)", {} },
        ExchangeCase { "gateway_lane_released",
            [](Clients& c) {
                // The lane is named in the query by MAC address and port, and the body stays
                // empty.
                return test::textOf(c.deviceInterfaces.deleteEthernetDeviceInterface(foundLane2));
            },
            std::nullopt, "DELETE", "rest/mods/dali/ethernet?macAddress=00:1A:2B:3C:4D:5E&port=9002", "",
            "done", {} },
        ExchangeCase { "gateway_updates",
            [](Clients& c) { return test::textOf(c.deviceInterfaces.getDaliEthernetInterfaceUpdateList()); },
            std::nullopt, "GET", "rest/mods/dali/ethernet/update", "",
            "DaliEthernetInterfaceUpdateList(firmwares: []", {} },
        ExchangeCase { "gateway_update_started",
            [](Clients& c) { return test::textOf(c.deviceInterfaces.postDaliEthernetInterfaceUpdate()); },
            std::nullopt, "POST", "rest/mods/dali/ethernet/update?update", "", "done", {} }),
    test::caseName);

// The list travels inside an object under "types", for reading and for creating. A category of 9
// fails the whole read as wrongObjectType and is published as an unknown communication error,
// whereas a creation refused with 500 throws technicalError and publishes nothing.
INSTANTIATE_TEST_SUITE_P(DeviceTypes, ClientExchangeTest,
    ::testing::Values(ExchangeCase { "none", [](Clients& c) { return test::textOf(c.deviceTypes.getAll()); },
                          std::nullopt, "GET", typesPath, "", "[]", {} },
        ExchangeCase { "one", [](Clients& c) { return test::textOf(c.deviceTypes.getAll()); },
            reply(200, "{\"types\":[" + sensorTypeJson + "]}"), "GET", typesPath, "",
            "[DeviceTypeInfoDto(id: 7, deviceCategory: DeviceType.basicSensor", {} },
        ExchangeCase { "unknown_category", [](Clients& c) { return test::textOf(c.deviceTypes.getAll()); },
            reply(200, R"({"types":[{"id":7,"deviceCategory":9}]})"), "GET", typesPath, "",
            "DomainErrorException(DomainError.wrongObjectType)", { CommunicationError::unknown } },
        ExchangeCase { "created", createTypes, std::nullopt, "POST", typesPath,
            "{\"types\":[" + sensorTypeJson + "]}", "done", {} },
        ExchangeCase { "creation_refused_500", createTypes, reply(500), "POST", typesPath,
            "{\"types\":[" + sensorTypeJson + "]}", "DomainErrorException(DomainError.technicalError)", {} }),
    test::caseName);

using DeviceClientsTest = test::ClientsFixture;

// Several gateway lanes get a second to settle after the answer, refused or not; one lane does not wait.
// The request lock is free during the pause.
TEST_F(DeviceClientsTest, SeveralGatewayLanesPauseOneSecondWithoutHoldingTheLock)
{
    // Qt's coarse timers may fire up to 5 % early.
    constexpr qint64 pauseAtLeast = 940;
    // The single lane is the counter-check: under 900 ms shows that the pause depends on the
    // number of lanes and that a plain exchange is well below it.
    QElapsedTimer clock;
    clock.start();
    const auto single = test::runTask(clients.deviceInterfaces.postEthernetDeviceInterfaces({ byHand }));
    EXPECT_FALSE(single.threw());
    EXPECT_LT(clock.elapsed(), 900);

    clock.restart();
    // A QCoro task starts running when it is called, so this request is under way before the scan
    // is asked for. It is kept and awaited later so that the scan can overlap with its pause.
    auto several = clients.deviceInterfaces.postEthernetDeviceInterfaces({ foundLane1, foundLane2 });
    const auto scan = test::runTask(clients.deviceInterfaces.getDeviceScan());
    // Taken before waiting for the lanes. A lock held through the pause would keep the scan back
    // for about a second and break the bound of 900 ms.
    const qint64 scanDone = clock.elapsed();
    const auto severalDone = test::runTask(std::move(several));
    EXPECT_FALSE(scan.threw());
    EXPECT_FALSE(severalDone.threw());
    EXPECT_LT(scanDone, 900);
    // Counts from the restart before the lanes were posted. A second less 5 % is 950 ms, so 940
    // admits an early timer yet still lies above the 900 that stands for no pause.
    EXPECT_GE(clock.elapsed(), pauseAtLeast);

    // The same pause has to follow a refusal, so the clock is started anew and the error is
    // checked together with the time.
    controller->injectStatus(500);
    clock.restart();
    const auto refused = test::runTask(
        test::textOf(clients.deviceInterfaces.postEthernetDeviceInterfaces({ foundLane1, foundLane2 })));
    EXPECT_EQ(test::describe(refused), QStringLiteral("DomainErrorException(DomainError.technicalError)"));
    EXPECT_GE(clock.elapsed(), pauseAtLeast);
}

// A MAC address that is not one never reaches the controller, neither in a body nor in a query.
TEST_F(DeviceClientsTest, AMalformedMacSendsNothing)
{
    // One address lacks a group, one carries a further query parameter, one ends in a line break,
    // which a pattern's $ may let through, and one is empty.
    for (const char* mac : { "00:1A:2B:3C:4D", "00:1A:2B:3C:4D:5E&port=1", "00:1A:2B:3C:4D:5E\n", "" }) {
        const ManageEthernetDeviceInterfaceRequestData lane { std::nullopt, QString::fromUtf8(mac), 9001 };
        // The malformed lane stands behind a valid one: a single bad address must refuse the whole
        // request, so foundLane1 is not sent either.
        const auto posted
            = test::runTask(clients.deviceInterfaces.postEthernetDeviceInterfaces({ foundLane1, lane }));
        // The run keeps the exception in its outcome; rethrow brings it out again so that its type
        // can be checked.
        EXPECT_THROW(posted.rethrow(), domain::MacValidationError) << mac;
        const auto deleted = test::runTask(clients.deviceInterfaces.deleteEthernetDeviceInterface(lane));
        EXPECT_THROW(deleted.rethrow(), domain::MacValidationError) << mac;
    }
    // Checked once after the loop, which covers both calls for each of the four addresses.
    EXPECT_TRUE(controller->requests().isEmpty());
}

} // namespace
