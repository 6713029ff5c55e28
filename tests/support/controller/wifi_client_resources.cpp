/*
 * Simulates joining and leaving a Wi-Fi network on one stored JSON record. A PUT only writes the
 * configuration into the record; the connect and disconnect commands read the record, compute the
 * fields that change and merge them back. So a test configures first and connects afterwards.
 */
#include "support/controller/wifi_client_resources.h"

#include "support/controller/simulated_controller.h"

#include <optional>
#include <string>

namespace test {
namespace {

using Json = ResourceStore::Json;

const QString clientPath = QStringLiteral("rest/system/network/client");

SimulatedReply clientAnswer()
{
    return { 200, QByteArrayLiteral("{}") };
}

Json visibleNetwork(const char* ssid, const char* bssid, int channel, int signalQuality)
{
    return { { "bssid", bssid }, { "channel", channel }, { "signalQuality", signalQuality }, { "ssid", ssid },
        { "types", Json::array({ "WPA2-PSK" }) } };
}

Json notJoined()
{
    // networkCount below is taken from this array, so adding a network here keeps the two in step.
    const Json networks = Json::array({ visibleNetwork("Office", "3c:a6:2f:10:00:01", 1, 82),
        visibleNetwork("Workshop", "3c:a6:2f:10:00:02", 6, 57),
        visibleNetwork("Guests", "3c:a6:2f:10:00:03", 11, 31) });
    return { { "clients", networks }, { "configIsActive", false }, { "connected", false },
        { "connecting", false }, { "enabled", true }, { "gateway", "" }, { "ip", "" }, { "ipMode", "dhcp" },
        { "isLocked", false }, { "networkCount", networks.size() }, { "psk", "" }, { "security", "" },
        { "ssid", "" }, { "subnet", "" }, { "wpaState", "" } };
}

std::string textOf(const Json& body, const char* key)
{
    // A missing or non-text field becomes an empty string instead of raising a JSON error.
    return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

// The configured network is remembered as the controller reports it; a fixed address comes with the body.
SimulatedReply configure(ResourceStore& store, const SimulatedRequest& request)
{
    // With exceptions switched off, malformed JSON gives a discarded value, which is not an object
    // and so ends in the 400 below.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object() || !body.contains("ssid") || !body["ssid"].is_string() || !body.contains("password")
        || !body["password"].is_string())
        return { 400, {} };
    // The mere presence of "ip" selects a static address, even if its value is empty.
    const bool fixed = body.contains("ip");
    // Without "ip" in the body the address fields are normally written as empty text, which clears
    // an earlier fixed address. The connection fields are left alone.
    store.merge(clientPath,
        { { "ssid", body["ssid"] }, { "psk", body["password"] }, { "ipMode", fixed ? "static" : "dhcp" },
            { "ip", textOf(body, "ip") }, { "subnet", textOf(body, "subnet") },
            { "gateway", textOf(body, "gateway") }, { "security", "WPA2-PSK" } });
    return clientAnswer();
}

bool usesDhcp(const Json& client)
{
    return client.value("ipMode", std::string()) == "dhcp";
}

// Joins the configured network, if there is one; by DHCP the controller gets an address of that network.
Json joinedNetwork(const Json& client)
{
    // Without a configured ssid the command still answers 200, but the record stays disconnected.
    const bool joins = !client.value("ssid", std::string()).empty();
    Json fields = { { "configIsActive", joins }, { "connected", joins },
        { "wpaState", joins ? "COMPLETED" : "DISCONNECTED" } };
    // A static address was already stored by configure() and must not be overwritten here.
    if (joins && usesDhcp(client))
        fields.update(
            { { "ip", "192.168.20.34" }, { "subnet", "255.255.255.0" }, { "gateway", "192.168.20.1" } });
    return fields;
}

// An address had by DHCP goes with the connection.
Json leftNetwork(const Json& client)
{
    // The ssid and psk are not touched, so a later connect joins the same network again.
    Json fields = { { "configIsActive", false }, { "connected", false }, { "wpaState", "DISCONNECTED" } };
    if (usesDhcp(client))
        fields.update({ { "ip", "" }, { "subnet", "" }, { "gateway", "" } });
    return fields;
}

// Shared by both commands: `change` gets the current record and returns only the fields to merge,
// so it must not depend on anything else.
SimulatedReply clientCommand(ResourceStore& store, Json (*change)(const Json&))
{
    const std::optional<Json> client = store.get(clientPath);
    if (!client)
        return { 404, {} };
    store.merge(clientPath, change(*client));
    return clientAnswer();
}

} // namespace

void installWifiClientResources(SimulatedController& controller)
{
    // The handlers keep this pointer, so the store has to live as long as the routes.
    ResourceStore* store = &controller.resources();
    store->set(clientPath, notJoined());
    controller.route(
        "PUT", clientPath, [store](const SimulatedRequest& request) { return configure(*store, request); });
    // The path is matched as a regular expression, where a bare "?" would make the preceding
    // letter optional; escaping keeps it literal.
    controller.route("POST", QRegularExpression::escape(clientPath + QStringLiteral("?connect")),
        [store](const SimulatedRequest&) { return clientCommand(*store, joinedNetwork); });
    controller.route("POST", QRegularExpression::escape(clientPath + QStringLiteral("?disconnect")),
        [store](const SimulatedRequest&) { return clientCommand(*store, leftNetwork); });
}

} // namespace test
