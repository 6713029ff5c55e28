/*
 * Checks which DALI lines the device interface repository reports and when it asks the controller
 * for them. The controller is simulated by JSON documents in a store: a test changes those
 * documents, runs findAll() or findByIds(), and compares the text form of the lines with text
 * built by the helpers at the top. One table pairs an arrangement with the expected lines and log
 * count, another tells whether a read after the login sends requests. Arranging has to come before
 * the read, because light lists and lines already read are kept and answer later reads.
 */
#include "device_interface_fixture.h"

#include "domain/light_management/device_interface/uart_device_interface_details.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "infrastructure/light_management/configuration/show_children_configuration_loader.h"
#include "infrastructure/rest_api/rest_api/rest_show_children_api.h"
#include "support/log_capture.h"

#include <functional>

namespace test {
namespace {

using Json = ResourceStore::Json;
using domain::DaliLane;
using domain::FirmwareEdition;

// One entry of "daliInstances". The last part of the URL becomes the id of the line, so
// "rest/mods/dali/interfaces/line1" is expected back as "line1". The short circuit flag is the
// text "true", not a JSON boolean.
Json serialLine(const char* id)
{
    return { { "baseTechUrl", "rest/mods/dali/interfaces/" + std::string(id) }, { "busShortCircuit", "true" },
        { "connectionState", "reconnecting or connecting" }, { "daliInstanceType", "uart" },
        { "setupInformation", "" } };
}

// An argument left out stays unset in the parameter, so lightText() is the text of a line whose
// light values are unknown, which differs from level 0 or off.
QString lightText(std::optional<int> level = std::nullopt, std::optional<bool> on = std::nullopt)
{
    std::optional<domain::Brightness> brightness;
    if (level)
        brightness = domain::Brightness::fromDali(*level);
    std::optional<domain::OnState> onState;
    if (on)
        onState = domain::OnState { *on };
    return domain::LightParameter(brightness, std::nullopt, onState).toString();
}

QString gatewayText(const char* mac, const char* ip, DaliLane lane)
{
    return domain::EthernetDeviceInterfaceDetails(
        domain::MAC(QString::fromLatin1(mac)), domain::IP(QString::fromLatin1(ip)), lane)
        .toString();
}

// The id stands twice because a line in use is expected to carry its id as its name too.
// "reconnecting or connecting" from serialLine() has to come out as the state reConnecting.
QString serialText(const char* id, const QString& light)
{
    return QString::fromLatin1(id) + u' ' + QString::fromLatin1(id)
        + QStringLiteral(" DeviceInterfaceType.daliUart DeviceInterfaceConnectionState.reConnecting in use ")
        + light + u' ' + domain::UartDeviceInterfaceDetails().toString();
}

// As with the serial lines, id and name are the same. The text before the updatable part ends
// without a space, so both branches bring their own; otherwise the words would run together or be
// two spaces apart.
QString gatewayLineText(const char* id, const char* mac, const char* ip, bool updatable)
{
    return QString::fromLatin1(id) + u' ' + QString::fromLatin1(id)
        + QStringLiteral(" DeviceInterfaceType.daliEthernet DeviceInterfaceConnectionState.connected in use")
        + (updatable ? QStringLiteral(" updatable ") : QStringLiteral(" ")) + lightText() + u' '
        + gatewayText(mac, ip, DaliLane::lane1);
}

QString hallLine(bool updatable = true)
{
    return gatewayLineText("eth_hall_9001", "0A:1B:2C:3D:4E:5F", "192.0.2.21", updatable);
}

QString officeLine()
{
    return gatewayLineText("eth_office_9001", "0A:1B:2C:3D:4E:60", "192.0.2.22", true);
}

// A port that is available but not in use has no line id yet, so its id is made from the MAC
// address without colons and the port: 0A:1B:2C:3D:4E:5F and 9002 give ethernet_0A1B2C3D4E5F_9002.
// It keeps the gateway's name, its connection state is unknown, and it sits on lane2 of the same
// MAC and IP as hallLine().
QString hallSecondPort()
{
    return QStringLiteral("ethernet_0A1B2C3D4E5F_9002 Gateway hall DeviceInterfaceType.daliEthernet "
                          "DeviceInterfaceConnectionState.unknown available ")
        + lightText() + u' ' + gatewayText("0A:1B:2C:3D:4E:5F", "192.0.2.21", DaliLane::lane2);
}

// Declared ahead because Row's arrange function takes the class by reference, while the class
// needs the complete Row as its parameter type.
class DeviceInterfaceRepositoryTable;

struct Row
{
    const char* label;
    // Runs on the live fixture before the read, so it may change the store but should not read
    // through the repository, which would fill its caches early.
    std::function<void(DeviceInterfaceRepositoryTable&)> arrange;
    // A function rather than a list, so that the expected texts are built while the test runs and
    // not when the rows are registered.
    std::function<QStringList()> expected;
    // Rows that leave this at 0 also demand that the read logs nothing.
    qsizetype logLines = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the row, so it has to stay in the namespace of Row.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.label;
}

// The using declarations make the fixture members public here, because the lambdas in the rows are
// not members of the class and reach them from outside.
class DeviceInterfaceRepositoryTable : public DeviceInterfaceFixture,
                                       public ::testing::WithParamInterface<Row>
{
public:
    using DeviceInterfaceFixture::controller;
    using DeviceInterfaceFixture::presentApex;

    // Replaces the interface list with two serial lines and puts a switched-on broadcast light
    // with the given level on line2 only, so line1 shows the case without any light values.
    void serialLines(int level)
    {
        ResourceStore& store = controller->resources();
        store.set(QStringLiteral("rest/mods/dali/interfaces"),
            { { "daliInstancesCount", 2 }, { "daliInstancesFoundCount", 0 },
                { "daliInstances", Json::array({ serialLine("line1"), serialLine("line2") }) } });
        // The scan state is read per line, so line2 needs a document of its own. It is copied from
        // line1, which must already be in the store.
        store.set(QStringLiteral("rest/mods/dali/interfaces/line2/busscan"),
            *store.get(QStringLiteral("rest/mods/dali/interfaces/line1/busscan")));
        addBroadcastLight(QStringLiteral("b2"), QStringLiteral("line2"), true, level);
    }

    // Exchanges only the "gateways" entry and writes the rest of the update document back as it
    // was. The document must exist, so the row calls presentApex() first.
    void setUpdates(Json gateways)
    {
        Json updates = *controller->resources().get(QStringLiteral("rest/mods/dali/ethernet/update"));
        updates["gateways"] = std::move(gateways);
        controller->resources().set(QStringLiteral("rest/mods/dali/ethernet/update"), updates);
    }

    // Changes one field of one gateway, with the index counted from 0 inside the named list, and
    // stores the whole document again because the store hands out and takes complete documents.
    void setGatewayField(const char* list, int index, const char* key, const char* value)
    {
        Json gateways = *controller->resources().get(QStringLiteral("rest/mods/dali/ethernet"));
        gateways[list][index][key] = value;
        controller->resources().set(QStringLiteral("rest/mods/dali/ethernet"), gateways);
    }
};

// Which lines and gateways a controller reports, as the repository makes them.
TEST_P(DeviceInterfaceRepositoryTable, LinesAndGatewaysOfTheController)
{
    GetParam().arrange(*this);
    // Capturing starts after the arrangement, so only what findAll() logs is counted.
    LogCapture log;
    EXPECT_EQ(summaries(valueOf(repository->findAll())), GetParam().expected());
    EXPECT_EQ(log.lines.size(), GetParam().logLines) << log.lines.join(u'\n');
}

// The last argument turns each label into a test name, so labels must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, DeviceInterfaceRepositoryTable,
    ::testing::Values(Row { "serial_lines_broadcast_level_40",
                          [](DeviceInterfaceRepositoryTable& test) { test.serialLines(40); },
                          [] {
                              // The light was given level 40, yet the line is expected to show
                              // DALI level 85. line1 has no broadcast light and stays without
                              // values.
                              return QStringList { serialText("line1", lightText()),
                                  serialText("line2", lightText(85, true)) };
                          } },
        Row { "broadcast_level_255", [](DeviceInterfaceRepositoryTable& test) { test.serialLines(255); },
            [] {
                // Level 255 is expected as 254.
                return QStringList { serialText("line1", lightText()),
                    serialText("line2", lightText(254, true)) };
            } },
        Row { "full_scan_running_empties_the_light_parameter",
            [](DeviceInterfaceRepositoryTable& test) {
                test.serialLines(40);
                // The light on line2 is the same as in the first row, where it gives level 85 and
                // on; the running full scan alone makes the values disappear.
                test.controller->resources().merge(QStringLiteral("rest/mods/dali/interfaces/line2/busscan"),
                    { { "active", true }, { "mode", "fullscan" } });
            },
            [] {
                return QStringList { serialText("line1", lightText()), serialText("line2", lightText()) };
            } },
        Row { "apex_lanes_in_use_then_the_second_port",
            [](DeviceInterfaceRepositoryTable& test) { test.presentApex(); },
            [] {
                // Lines in use come first, in the controller's order, followed by the port that is
                // merely available.
                return QStringList { hallLine(), officeLine(), hallSecondPort() };
            } },
        Row { "apex_the_later_of_two_update_entries_with_one_ip_counts",
            [](DeviceInterfaceRepositoryTable& test) {
                test.presentApex();
                // The two pairs are in opposite order: the entry with the last flag set comes
                // second for the hall and first for the office. The hall therefore loses its
                // updatable mark and the office keeps it, a result that taking the first entry of
                // each pair would turn round.
                test.setUpdates(
                    Json::array({ DeviceInterfaceState::gateway("Gateway hall", "192.0.2.21", true),
                        DeviceInterfaceState::gateway("Gateway hall", "192.0.2.21", true, true),
                        DeviceInterfaceState::gateway("Gateway office", "192.0.2.22", false, true),
                        DeviceInterfaceState::gateway("Gateway office", "192.0.2.22", false) }));
            },
            [] {
                return QStringList { hallLine(false), officeLine(), hallSecondPort() };
            } },
        Row { "apex_a_gateway_in_use_with_an_invalid_ip_leaves_its_line_out",
            [](DeviceInterfaceRepositoryTable& test) {
                test.presentApex();
                // Entry 1 in use is the office gateway. 300 is above 255, the highest value of an
                // IPv4 octet, so no address can be made; that line is dropped with one log line
                // and the others still arrive.
                test.setGatewayField("interfacesInUse", 1, "ipAddress", "300.1.2.3");
            },
            [] {
                return QStringList { hallLine(), hallSecondPort() };
            },
            1 },
        Row { "apex_an_available_gateway_with_an_invalid_mac_is_left_out",
            [](DeviceInterfaceRepositoryTable& test) {
                test.presentApex();
                // Entry 1 of the available list is the second port of the hall gateway. Five
                // octets instead of six make no MAC address, so only this port is missing and the
                // two lines in use stay.
                test.setGatewayField("availableInstances", 1, "macAddress", "0A:1B:2C:3D:4E");
            },
            [] {
                return QStringList { hallLine(), officeLine() };
            },
            1 },
        Row { "apex_a_line_without_its_gateway_record_is_left_out",
            [](DeviceInterfaceRepositoryTable& test) {
                test.presentApex();
                // The record now points to a line that does not exist, which leaves eth_hall_9001
                // without a gateway record. The second port comes from the other list and is not
                // affected.
                test.setGatewayField("interfacesInUse", 0, "baseTechUrl", "rest/mods/dali/interfaces/gone");
            },
            [] {
                return QStringList { officeLine(), hallSecondPort() };
            },
            1 }),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.label); });

using DeviceInterfaceRepositoryTest = DeviceInterfaceFixture;
using DeviceInterfaceRepositoryLines = DeviceInterfaceRepositoryTable;

// The broadcast lights found for one read answer the next while the light list is the same, and a light
// list read again is searched anew.
TEST_F(DeviceInterfaceRepositoryLines, BroadcastLightsFollowTheLightListRead)
{
    // The table class is used here only for its helpers. There is no row in a TEST_F, so
    // GetParam() must not be called.
    serialLines(40);
    EXPECT_EQ(summaries(valueOf(repository->findByIds({ QStringLiteral("line2") }))),
        QStringList { serialText("line2", lightText(85, true)) });

    // Changes the controller only. The light list read above is still held, so line1 goes on
    // showing no light values in the next read.
    addBroadcastLight(QStringLiteral("b1"), QStringLiteral("line1"), false, 40);
    EXPECT_EQ(summaries(valueOf(repository->findAll())),
        QStringList({ serialText("line1", lightText()), serialText("line2", lightText(85, true)) }));
    // Drops the held light list; the next read fetches it again and finds b1, switched off and
    // with level 40 shown as 85.
    recordingDevices->invalidateAll();
    EXPECT_EQ(summaries(valueOf(repository->findAll())),
        QStringList({ serialText("line1", lightText(85, false)), serialText("line2", lightText(85, true)) }));
}

TEST_F(DeviceInterfaceRepositoryTest, FindByIdsReadsOnlyTheNamedLines)
{
    presentApex();
    EXPECT_EQ(summaries(valueOf(repository->findByIds({ QStringLiteral("eth_office_9001") }))),
        QStringList { officeLine() });
    const qsizetype before = requestCount();
    // An unknown id gives an empty list and no error. The interface list alone is requested, since
    // with no matching line there is no scan state to ask for.
    EXPECT_TRUE(valueOf(repository->findByIds({ QStringLiteral("unknown") })).isEmpty());
    EXPECT_EQ(requestsTo(before, QStringLiteral("GET rest/mods/dali/interfaces")),
        QStringList { QStringLiteral("GET rest/mods/dali/interfaces") });
}

// The firmware edition is asked after the lines were read; a failed read reaches the caller unchanged.
TEST_F(DeviceInterfaceRepositoryTest, Failures)
{
    // The cases run one after another on the same fixture, so each arrangement starts from the
    // state the case before it left behind.
    struct Case
    {
        const char* label;
        std::function<void()> arrange;
        domain::DomainError error;
    };
    const Case cases[] = {
        { "scan state refused",
            [this] {
                controller->failFirst("GET", QStringLiteral("rest/mods/dali/interfaces/line1/busscan"), 500);
            },
            domain::DomainError::technicalError },
        { "unknown firmware edition", [this] { connection->connectAs(FirmwareEdition::unknown); },
            domain::DomainError::unsupported },
        { "no controller connected", [this] { connection->record.reset(); },
            domain::DomainError::technicalError },
        { "gateway list refused",
            [this] {
                presentApex();
                // Status 403 has to arrive as insufficientRights, whereas the 500 in the first
                // case arrives as technicalError.
                controller->failFirst("GET", QStringLiteral("rest/mods/dali/ethernet"), 403);
            },
            domain::DomainError::insufficientRights },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        row.arrange();
        const qsizetype before = requestCount();
        auto outcome = runTask(repository->findAll());
        // Without an exception there is nothing to rethrow and examine, so the test ends here.
        ASSERT_TRUE(outcome.threw());
        try {
            outcome.rethrow();
        } catch (const domain::DomainErrorException& failure) {
            EXPECT_EQ(failure.error(), row.error);
        } catch (...) {
            ADD_FAILURE() << "not a DomainErrorException";
        }
        // Holds even with no controller connected or an unknown edition. value(0) gives an empty
        // string if nothing was sent, so the comparison fails instead of reading past the end.
        EXPECT_EQ(requestsSince(before).value(0), QStringLiteral("GET rest/mods/dali/interfaces"));
    }
}

// After the login's whole configuration: what the repository answers without asking the controller, and what
// makes it ask again.
class DeviceInterfaceRepositoryHeld;

// One caching case: beforeLogin changes what the whole configuration will contain, afterLogin does
// something that may make the held lines outdated.
struct HeldRow
{
    const char* label;
    std::function<void(DeviceInterfaceRepositoryHeld&)> beforeLogin;
    std::function<void(DeviceInterfaceRepositoryHeld&)> afterLogin;
    // Whether the reads after afterLogin must send at least one request below rest/mods/dali;
    // false demands that they send none.
    bool asks;
};

void PrintTo(const HeldRow& row, std::ostream* out)
{
    *out << row.label;
}

class DeviceInterfaceRepositoryHeld : public DeviceInterfaceFixture,
                                      public ::testing::WithParamInterface<HeldRow>
{
public:
    using DeviceInterfaceFixture::adapter;
    using DeviceInterfaceFixture::controller;
    using DeviceInterfaceFixture::lineNamed;
    using DeviceInterfaceFixture::repository;
};

TEST_P(DeviceInterfaceRepositoryHeld, WholeConfigurationAnswersUntilTheLinesChange)
{
    // Comes before beforeLogin, because a row may merge into the scan state of an Apex line.
    presentApex();
    GetParam().beforeLogin(*this);
    // Only the repository under test is handed over to be filled; the loader's other collaborators
    // are null in this test.
    infra::ShowChildrenConfigurationLoader loader(nullptr, nullptr,
        std::make_shared<infra::RestShowChildrenApi>(caller, apiUtils), nullptr, nullptr, nullptr,
        repository);
    ASSERT_FALSE(runTask(loader.loadConfiguration()).threw());
    GetParam().afterLogin(*this);
    // Counted after afterLogin, so that requests sent by the row itself, such as those that start
    // a scan, do not pass for requests of the read.
    const qsizetype before = requestCount();
    // The lines must be the same in every row, whether they were held or asked for; only the
    // requests differ.
    EXPECT_EQ(summaries(valueOf(repository->findAll())),
        (QStringList { hallLine(), officeLine(), hallSecondPort() }));
    EXPECT_EQ(summaries(valueOf(repository->findByIds({ QStringLiteral("eth_office_9001") }))),
        QStringList { officeLine() });
    const QStringList asked = requestsTo(before, QStringLiteral("GET rest/mods/dali"));
    EXPECT_EQ(!asked.isEmpty(), GetParam().asks) << asked.join(u'\n');
}

INSTANTIATE_TEST_SUITE_P(Rows, DeviceInterfaceRepositoryHeld,
    ::testing::Values(HeldRow { "held", [](DeviceInterfaceRepositoryHeld&) {},
                          [](DeviceInterfaceRepositoryHeld&) {}, false },
        HeldRow { "a_scan_running_at_the_login_is_asked_for",
            [](DeviceInterfaceRepositoryHeld& test) {
                // With a scan active at the login the office line's state can change at any
                // moment, so the held answer must not be used for it.
                test.controller->resources().merge(
                    QStringLiteral("rest/mods/dali/interfaces/eth_office_9001/busscan"),
                    { { "active", true } });
            },
            [](DeviceInterfaceRepositoryHeld&) {}, true },
        HeldRow { "invalidated", [](DeviceInterfaceRepositoryHeld&) {},
            [](DeviceInterfaceRepositoryHeld& test) { test.repository->invalidate(); }, true },
        HeldRow { "a_scan_started_since", [](DeviceInterfaceRepositoryHeld&) {},
            [](DeviceInterfaceRepositoryHeld& test) {
                const domain::DeviceInterface line = test.lineNamed(QStringLiteral("eth_hall_9001"));
                // rethrow() makes the test fail if the scan could not be started, instead of going
                // on to a read that proves nothing.
                runTask(test.adapter->startScan(line, domain::InterfaceScanType::partial)).rethrow();
            },
            true }),
    [](const ::testing::TestParamInfo<HeldRow>& info) { return std::string(info.param.label); });

} // namespace
} // namespace test
