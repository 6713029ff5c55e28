/*
 * Answers the controller's cloud connection record from a persona shared between the route
 * handlers and the test. The GET handler builds the JSON from the persona on each request, and the
 * PUT handler changes the persona from the request body, so a read after an accepted write shows
 * the new values. The test holds the same object and can change it between requests without
 * installing the routes again.
 */
#include "support/controller/cloud_resources.h"

#include "support/controller/simulated_controller.h"

#include <memory>

namespace test {
namespace {

using Json = ResourceStore::Json;

// The persona's authActive goes into two members, the authentication of the network settings and
// the push mode. The other values are constants, so user and password read back empty whatever was
// written.
Json recordOf(const CloudPersona& persona)
{
    return { { "eventSupport", { { "active", false } } },
        { "networkSettings",
            { { "address", persona.address.toStdString() },
                { "auth", { { "active", persona.authActive }, { "password", "" }, { "user", "" } } },
                { "lastErrorCode", "" }, { "mode", persona.mode.toStdString() }, { "port", 0 },
                { "protocol", "" } } },
        { "pushMode",
            { { "active", persona.authActive }, { "compressionLevel", 0 }, { "differenceMode", false },
                { "interval", { { "maximum", 3600 }, { "minimum", 60 }, { "value", 120 } } },
                { "lastPushSuccessTime", "" }, { "lastPushSuccessful", false } } } };
}

// Each member falls back to the persona's present value, so a body may name just some of them:
// {"networkSettings": {"mode": "Auto"}} changes the mode and keeps address and authentication, and
// {} changes nothing. A pushMode member in the body has no effect.
void apply(CloudPersona& persona, const Json& body)
{
    const Json settings = body.value("networkSettings", Json::object());
    persona.address = QString::fromStdString(settings.value("address", persona.address.toStdString()));
    persona.mode = QString::fromStdString(settings.value("mode", persona.mode.toStdString()));
    persona.authActive = settings.value("auth", Json::object()).value("active", persona.authActive);
}

} // namespace

CloudPersona CloudPersona::unregistered()
{
    // putStatus is left out of the initializer here and in the other factories, so it keeps its
    // default of 200 and writes are accepted.
    return { QStringLiteral("127.0.0.1"), QStringLiteral("NoSupportedMode"), false };
}

CloudPersona CloudPersona::inactive(const QString& cloudHost)
{
    return { cloudHost, QStringLiteral("Manual"), false };
}

CloudPersona CloudPersona::active(const QString& cloudHost)
{
    return { cloudHost, QStringLiteral("Manual"), true };
}

CloudPersona CloudPersona::foreign()
{
    return { QStringLiteral("cloud.elsewhere.example"), QStringLiteral("Auto"), true };
}

std::shared_ptr<CloudPersona> installCloudResources(
    SimulatedController& controller, const CloudPersona& persona)
{
    // Copies the caller's persona. Both handlers and the caller share ownership of the copy, so it
    // outlives the caller's pointer while a handler remains.
    auto state = std::make_shared<CloudPersona>(persona);
    // The question mark is escaped because, unescaped in a regular expression, it would make the
    // letter before it optional.
    controller.route(
        "GET", QStringLiteral("rest/system/cloud\\?checkConnectionState"), [state](const SimulatedRequest&) {
            return SimulatedReply { 200, QByteArray::fromStdString(recordOf(*state).dump()) };
        });
    controller.route("PUT", QStringLiteral("rest/system/cloud"), [state](const SimulatedRequest& request) {
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        // Parsing runs with exceptions turned off, so malformed text gives a discarded value that
        // is no object and ends here with 400. This check comes before putStatus, so a bad body
        // gets 400 even when the persona refuses writes.
        if (!body.is_object())
            return SimulatedReply { 400, {} };
        // Returns before apply, which is what leaves the record unchanged on a refused write.
        if (state->putStatus != 200)
            return SimulatedReply { state->putStatus, {} };
        apply(*state, body);
        return SimulatedReply { 200, QByteArrayLiteral("{}") };
    });
    return state;
}

} // namespace test
