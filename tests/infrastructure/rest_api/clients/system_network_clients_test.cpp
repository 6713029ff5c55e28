#include "client_exchange.h"

#include "foundation/async/time_source.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>

#include <functional>

namespace {

using namespace std::chrono_literals;
using domain::CommunicationError;
using test::ClientExchangeTest;
using test::Clients;
using test::ExchangeCase;
using test::reply;
using ::testing::HasSubstr;

const QString wrongPassword = QStringLiteral("ConnectionErrorException(ConnectionError.wrongPassword)");
const QString notFound = QStringLiteral("ConnectionErrorException(ConnectionError.notFound)");
const QString technicalError = QStringLiteral("DomainErrorException(DomainError.technicalError)");
const QString wrongObjectType = QStringLiteral("DomainErrorException(DomainError.wrongObjectType)");
const QString noLocation = QStringLiteral(
    "Location(latitude: 0.0, longitude: 0.0, localSunRiseToday: null, localSunSetToday: null)");

auto login = [](Clients& c) { return test::textOf(c.system.login()); };
auto changePassword = [](Clients& c) {
    return test::textOf(c.system.changeUserPassword(
        QStringLiteral("administrator"), QStringLiteral("pandoret"), QStringLiteral("n3w-secret")));
};
auto location = [](Clients& c) { return test::textOf(c.system.getLocation()); };
auto putInterfaces = [](Clients& c) {
    dto::NetworkInterfacesDataOutput output;
    output.name = QStringLiteral("eth0");
    output.mode.role = QStringLiteral("lan");
    return test::textOf(c.network.putNetworkInterfaces(output));
};
const QByteArray passwordChangeBody = R"({"password":{"old":"pandoret","new":"n3w-secret"}})";
const QByteArray interfacesBody = R"({"name":"eth0","mode":{"role":"lan"}})";
const QString users = QStringLiteral("rest/system/users");
const QString admin = QStringLiteral("rest/system/users/administrator");
const QString locationPath = QStringLiteral("rest/system/location");
const QString interfaces = QStringLiteral("rest/system/network/interfaces");

INSTANTIATE_TEST_SUITE_P(Login, ClientExchangeTest,
    ::testing::Values(ExchangeCase { "accepted", login, std::nullopt, "GET", "rest", "", "done", {} },
        ExchangeCase { "refused_401", login, reply(401), "GET", "rest", "", wrongPassword,
            { CommunicationError::requestError } },
        ExchangeCase { "refused_403", login, reply(403), "GET", "rest", "", wrongPassword, {} },
        ExchangeCase { "gateway_522", login, reply(522), "GET", "rest", "", notFound, {} },
        ExchangeCase {
            "status_408", login, reply(408), "GET", "rest", "", notFound, { CommunicationError::notFound } },
        ExchangeCase { "no_answer", login, std::nullopt, "GET", "rest", "", notFound,
            { CommunicationError::notFound }, 3 },
        ExchangeCase { "server_error_500", login, reply(500), "GET", "rest", "", technicalError, {} }),
    test::caseName);

INSTANTIATE_TEST_SUITE_P(Users, ClientExchangeTest,
    ::testing::Values(
        ExchangeCase { "list", [](Clients& c) { return test::textOf(c.system.getUserList()); }, std::nullopt,
            "GET", users, "", "UserList(adminUser: User(name: administrator, isSuperUser: true", {} },
        ExchangeCase { "one",
            [](Clients& c) { return test::textOf(c.system.getUser(QStringLiteral("anna"))); },
            reply(200, R"({"username":"anna"})"), "GET", QStringLiteral("rest/system/users/anna"), "",
            "User(name: anna, isSuperUser: false, accessList: [])", {} },
        ExchangeCase { "unknown",
            [](Clients& c) { return test::textOf(c.system.getUser(QStringLiteral("bob"))); }, std::nullopt,
            "GET", QStringLiteral("rest/system/users/bob"), "",
            "DomainErrorException(DomainError.wrongConfiguration)", {} },
        ExchangeCase { "create",
            [](Clients& c) {
                return test::textOf(
                    c.system.createUser(QStringLiteral("anna"), QStringLiteral("an-9secret")));
            },
            std::nullopt, "POST", users, R"({"username":"anna","password":"an-9secret"})", "done", {} },
        ExchangeCase { "delete",
            [](Clients& c) { return test::textOf(c.system.deleteUser(QStringLiteral("administrator"))); },
            std::nullopt, "DELETE", admin, "", "done", {} },
        ExchangeCase {
            "password_changed", changePassword, std::nullopt, "PUT", admin, passwordChangeBody, "done", {} },
        ExchangeCase { "password_wrong_old",
            [](Clients& c) {
                return test::textOf(c.system.changeUserPassword(QStringLiteral("administrator"),
                    QStringLiteral("guessed"), QStringLiteral("n3w-secret")));
            },
            std::nullopt, "PUT", admin, R"({"password":{"old":"guessed","new":"n3w-secret"}})", wrongPassword,
            {} },
        ExchangeCase { "password_401", changePassword, reply(401), "PUT", admin, passwordChangeBody,
            wrongPassword, { CommunicationError::requestError } },
        ExchangeCase { "password_unreachable_522", changePassword, reply(522), "PUT", admin,
            passwordChangeBody, notFound, {} },
        ExchangeCase { "password_server_error_500", changePassword, reply(500), "PUT", admin,
            passwordChangeBody, technicalError, {} },
        ExchangeCase { "password_not_found_404", changePassword, reply(404), "PUT", admin, passwordChangeBody,
            "DomainErrorException(DomainError.wrongConfiguration)", {} }),
    test::caseName);

INSTANTIATE_TEST_SUITE_P(System, ClientExchangeTest,
    ::testing::Values(ExchangeCase { "information",
                          [](Clients& c) { return test::textOf(c.system.getSystemInformation()); },
                          std::nullopt, "GET", "rest/system", "", "serialNumber: 0815", {} },
        ExchangeCase { "zero_conf", [](Clients& c) { return test::textOf(c.system.getZeroConf()); },
            std::nullopt, "GET", "rest/system/network/zeroconf", "", "avahiBrowserActive: true", {} },
        ExchangeCase { "information_not_an_object",
            [](Clients& c) { return test::textOf(c.system.getSystemInformation()); }, reply(200, "[]"), "GET",
            "rest/system", "", wrongObjectType, { CommunicationError::unknown } },
        ExchangeCase { "time_with_zone",
            [](Clients& c) {
                return test::textOf(c.system.putSystemTime(
                    QStringLiteral("2026-12-14T16:00:00"), QStringLiteral("Europe/Berlin")));
            },
            std::nullopt, "PUT", "rest/system/clock",
            R"({"currentDateTime":"2026-12-14T16:00:00","timeZone":"Europe/Berlin"})", "done", {} },
        ExchangeCase { "time_without_zone",
            [](Clients& c) {
                return test::textOf(
                    c.system.putSystemTime(QStringLiteral("2026-12-14T16:00:00"), std::nullopt));
            },
            std::nullopt, "PUT", "rest/system/clock", R"({"currentDateTime":"2026-12-14T16:00:00"})", "done",
            {} },
        ExchangeCase { "hostname", [](Clients& c) { return test::textOf(c.system.getHostname()); },
            std::nullopt, "GET", "rest/system/hostname", "", "\"quorvane-0815\"", {} },
        ExchangeCase { "hostname_missing", [](Clients& c) { return test::textOf(c.system.getHostname()); },
            reply(200, R"({"name":"x"})"), "GET", "rest/system/hostname", "", "type error", {} },
        ExchangeCase { "hostname_written",
            [](Clients& c) { return test::textOf(c.system.putHostname(QStringLiteral("hall-7"))); },
            std::nullopt, "PUT", "rest/system/hostname", R"({"hostname":"hall-7"})", "done", {} },
        ExchangeCase { "ota_update", [](Clients& c) { return test::textOf(c.system.getOtaUpdate(false)); },
            std::nullopt, "GET", "rest/system/otaupdate", "",
            "OtaUpdate(updateInfoUrl: , lastUpdateMessage: ", {} },
        ExchangeCase { "ota_update_written",
            [](Clients& c) {
                dto::OtaUpdate update;
                update.updateInfoUrl = QStringLiteral("http://127.0.0.1:8080/update.json");
                update.lastUpdateMessage = QStringLiteral("Flashing");
                return test::textOf(c.system.putOtaUpdate(update));
            },
            std::nullopt, "PUT", "rest/system/otaupdate",
            R"({"updateInfoUrl":"http://127.0.0.1:8080/update.json","acceptLosingConfiguration":true,"active":true})",
            "done", {} },
        ExchangeCase { "session", [](Clients& c) { return test::textOf(c.system.getSession()); },
            std::nullopt, "GET", "rest/system/session", "", "SessionDto(persistentSaving: false)", {} },
        ExchangeCase { "persistent_saving",
            [](Clients& c) { return test::textOf(c.system.putPersistentSaving(true)); }, std::nullopt, "PUT",
            "rest/system/session", R"({"persistentSaving":true})", "done", {} },
        ExchangeCase { "reboot", [](Clients& c) { return test::textOf(c.system.rebootQuorvane()); },
            std::nullopt, "POST", "rest/system/power?reboot", "", "done", {} },
        ExchangeCase { "factory_reset",
            [](Clients& c) { return test::textOf(c.system.resetQuorvaneToFactorySettings()); }, std::nullopt,
            "PUT", "rest/system/reset", R"({"fullSystemReset":true})", "done", {} }),
    test::caseName);

INSTANTIATE_TEST_SUITE_P(Location, ClientExchangeTest,
    ::testing::Values(
        ExchangeCase { "read", location, std::nullopt, "GET", locationPath, "",
            "Location(latitude: 48.5, longitude: 11.25, localSunRiseToday: null, localSunSetToday: null)",
            {} },
        ExchangeCase {
            "refused_401_unreported", location, reply(401), "GET", locationPath, "", noLocation, {} },
        ExchangeCase {
            "refused_403_left_to_the_caller", location, reply(403), "GET", locationPath, "", noLocation, {} },
        ExchangeCase {
            "server_error_500", location, reply(500), "GET", locationPath, "", technicalError, {} },
        ExchangeCase { "no_latitude", location, reply(200, R"({"longitude":1.0})"), "GET", locationPath, "",
            wrongObjectType, { CommunicationError::unknown } },
        ExchangeCase { "written",
            [](Clients& c) {
                return test::textOf(c.system.putLocation({ { "latitude", 1.5 }, { "longitude", -2.25 } }));
            },
            std::nullopt, "PUT", locationPath, R"({"latitude":1.5,"longitude":-2.25})", "done", {} }),
    test::caseName);

INSTANTIATE_TEST_SUITE_P(Network, ClientExchangeTest,
    ::testing::Values(
        ExchangeCase { "ethernet", [](Clients& c) { return test::textOf(c.network.getEthernetSettings()); },
            std::nullopt, "GET", "rest/system/network/ethernet", "", "EthernetSettings(mode: dhcp", {} },
        ExchangeCase { "ethernet_written",
            [](Clients& c) {
                dto::EthernetSettingsOutput output;
                output.mode = QStringLiteral("static");
                output.address = QStringLiteral("10.0.0.2");
                return test::textOf(c.network.putEthernetSettings(output));
            },
            std::nullopt, "PUT", "rest/system/network/ethernet", R"({"mode":"static","address":"10.0.0.2"})",
            "done", {} },
        ExchangeCase { "hotspot", [](Clients& c) { return test::textOf(c.network.getNetworkHotspot()); },
            std::nullopt, "GET", "rest/system/network/hotspot", "", "name: quorvane-0815", {} },
        ExchangeCase { "hotspot_written",
            [](Clients& c) {
                dto::NetworkHotspotOutput output;
                output.name = QStringLiteral("hall");
                return test::textOf(c.network.putNetworkHotspot(output));
            },
            std::nullopt, "PUT", "rest/system/network/hotspot", R"({"name":"hall"})", "done", {} },
        ExchangeCase { "hotspot_reload", [](Clients& c) { return test::textOf(c.network.reloadHotspot()); },
            std::nullopt, "POST", "rest/system/network/hotspot?reload", "", "done", {} },
        ExchangeCase { "wifi_client", [](Clients& c) { return test::textOf(c.network.getNetworkClient()); },
            std::nullopt, "GET", "rest/system/network/client", "", "ipMode: dhcp", {} },
        ExchangeCase { "wifi_client_written",
            [](Clients& c) {
                dto::NetworkClientOutput output;
                output.ssid = QStringLiteral("office");
                output.password = QStringLiteral("wifi-key-123");
                return test::textOf(c.network.putNetworkClientConfiguration(output));
            },
            std::nullopt, "PUT", "rest/system/network/client",
            R"({"ssid":"office","password":"wifi-key-123"})", "done", {} },
        ExchangeCase { "wifi_connect",
            [](Clients& c) { return test::textOf(c.network.postNetworkClientConnect()); }, std::nullopt,
            "POST", "rest/system/network/client?connect", "", "done", {} },
        ExchangeCase { "wifi_disconnect",
            [](Clients& c) { return test::textOf(c.network.postNetworkClientDisconnect()); }, std::nullopt,
            "POST", "rest/system/network/client?disconnect", "", "done", {} },
        ExchangeCase { "interfaces",
            [](Clients& c) { return test::textOf(c.network.getNetworkInterfaces()); }, std::nullopt, "GET",
            interfaces, "", "NetworkInterfacesData(interfaces: []", {} },
        ExchangeCase { "interfaces_written", putInterfaces, std::nullopt, "PUT", interfaces, interfacesBody,
            "done", {} },
        ExchangeCase { "interfaces_refused_400_unreported", putInterfaces, reply(400), "PUT", interfaces,
            interfacesBody, "DomainErrorException(DomainError.wrongConfiguration)", {} },
        ExchangeCase { "interfaces_server_error_500", putInterfaces, reply(500), "PUT", interfaces,
            interfacesBody, technicalError, {} },
        ExchangeCase { "interfaces_applied",
            [](Clients& c) { return test::textOf(c.network.postNetworkInterfacesApply()); }, std::nullopt,
            "POST", "rest/system/network/interfaces?apply", "", "done", {} }),
    test::caseName);

using SystemClientsTest = test::ClientsFixture;

struct OtaTimeoutCase
{
    const char* name;
    bool increasedTimeout;
    std::chrono::milliseconds eachTry;
};

class OtaTimeoutTest : public test::ClientsFixture, public ::testing::WithParamInterface<OtaTimeoutCase>
{
};

// A controller that never completes the handshake: the update state read gives up after three tries of its
// own bound, not after the usual 8 + 5 + 5 s.
TEST_P(OtaTimeoutTest, ThreeTriesOfTheReadsOwnBound)
{
    constexpr double scale = 0.1;
    const foundation::TimeSource::ScopedScale fast(scale);
    controller->setStallHandshake(true);
    QElapsedTimer clock;
    clock.start();

    const auto outcome
        = test::runTask(test::textOf(clients.system.getOtaUpdate(GetParam().increasedTimeout)));

    const double expectedMs = 3 * GetParam().eachTry.count() * scale;
    EXPECT_EQ(test::describe(outcome), technicalError);
    EXPECT_EQ(controller->connectionCount(), 3);
    EXPECT_GE(clock.elapsed(), expectedMs * 0.9);
    EXPECT_LT(clock.elapsed(), expectedMs + 0.5 * 8000 * scale);
}

INSTANTIATE_TEST_SUITE_P(Table, OtaTimeoutTest,
    ::testing::Values(OtaTimeoutCase { "usual", false, 3s }, OtaTimeoutCase { "increased", true, 8s }),
    [](const auto& info) { return std::string(info.param.name); });

// The controller follows user creation and password changes: a changed password signs the next login.
TEST_F(SystemClientsTest, PasswordChangeTakesEffectForTheNextLogin)
{
    ASSERT_FALSE(
        test::runTask(clients.system.createUser(QStringLiteral("anna"), QStringLiteral("first-pw"))).threw());
    caller->updateConnectionParameters(
        domain::QuorvaneAddress(domain::IP(controller->host()), controller->port()),
        domain::Password(QStringLiteral("first-pw")), domain::Username(QStringLiteral("anna")));
    ASSERT_FALSE(test::runTask(clients.system.login()).threw());

    ASSERT_FALSE(test::runTask(clients.system.changeUserPassword(QStringLiteral("anna"),
                                   QStringLiteral("first-pw"), QStringLiteral("second-pw")))
                     .threw());

    EXPECT_EQ(test::describe(test::runTask(test::textOf(clients.system.login()))), wrongPassword);
    caller->updateConnectionParameters(
        domain::QuorvaneAddress(domain::IP(controller->host()), controller->port()),
        domain::Password(QStringLiteral("second-pw")), domain::Username(QStringLiteral("anna")));
    EXPECT_EQ(test::describe(test::runTask(test::textOf(clients.system.login()))), QStringLiteral("done"));
}

// Passwords and Wi-Fi keys stay out of every log line: the exchange lines, a failed try's line and the
// line of an answer that could not be read.
TEST_F(SystemClientsTest, NoLogLineCarriesAPasswordOrWifiKey)
{
    // The silent try ends at the caller's 30 s bound in 3 s; the openings keep half a second or more.
    const foundation::TimeSource::ScopedScale fast(0.1);
    const QStringList sections
        = { QStringLiteral("rest_communication"), QStringLiteral("restCaller"), QStringLiteral("restApi") };
    for (const QString& section : sections)
        foundation::ZaVorovo::instance().setSectionActive(section, true);
    test::LogCapture log;
    dto::NetworkClientOutput wifi;
    wifi.ssid = QStringLiteral("office");
    wifi.password = QStringLiteral("wifi-key-123");

    test::runTask(clients.system.createUser(QStringLiteral("anna"), QStringLiteral("anna-secret")));
    controller->injectFault(test::Fault::neverAnswer);
    test::runTask(clients.system.changeUserPassword(
        QStringLiteral("administrator"), QStringLiteral("pandoret"), QStringLiteral("n3w-secret")));
    test::runTask(clients.network.putNetworkClientConfiguration(wifi));
    test::runTask(clients.network.postNetworkClientConnect());
    controller->injectReply({ 200, R"({"psk":"wifi-key-123"})" });
    test::runTask(clients.network.getNetworkClient());
    controller->injectReply({ 200, R"({"psk":"wifi-key-123",)" });
    test::runTask(clients.network.getNetworkClient());

    for (const QString& section : sections)
        foundation::ZaVorovo::instance().setSectionActive(section, false);
    ASSERT_EQ(controller->requests().size(), 6);
    EXPECT_THAT(log.lines.join(u'\n').toStdString(), HasSubstr("rest/system/users?username=administrator"));
    EXPECT_THAT(log.lines.join(u'\n').toStdString(), HasSubstr("Rest caller catch exception on try 1"));
    EXPECT_THAT(log.lines.join(u'\n').toStdString(), HasSubstr("Rest Api could not read the answer"));
    for (const QString& line : log.lines) {
        for (const char* secret : { "anna-secret", "pandoret", "n3w-secret", "wifi-key-123" })
            EXPECT_FALSE(line.contains(QLatin1String(secret))) << line;
        // Hidden whole, not only with the secret masked.
        for (const char* bodyPart : { "\"username\"", "\"ssid\"", "\"old\"" })
            EXPECT_FALSE(line.contains(QLatin1String(bodyPart))) << line;
    }
}

} // namespace
