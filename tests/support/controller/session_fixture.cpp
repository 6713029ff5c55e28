#include "support/controller/session_fixture.h"

#include "support/controller/system_resources.h"

namespace test {
namespace {

using Json = ResourceStore::Json;

std::string utf8(const QString& text)
{
    return text.toStdString();
}

Json txt(const char* key, const QString& value)
{
    return { { "key", key }, { "value", utf8(value) } };
}

Json service(const char* address, const char* type, Json txtRecords)
{
    return { { "address", address }, { "hostname", "quorvane.local" }, { "interface", "eth0" },
        { "name", "Quorvane" }, { "port", 8443 }, { "serviceType", type },
        { "txtRecords", std::move(txtRecords) } };
}

// What the controller announces stands at the top level; its browser sees it again as the service entry of
// its own address, after other services and other addresses.
Json zeroConfOf(const Persona& persona, const QString& host)
{
    const Json own = Json::array({ txt("id", persona.advertisedId), txt("serialnumber", persona.serialNumber),
        txt("product", QStringLiteral("Quorvane")), txt("hostname", QStringLiteral("qv-office")),
        txt("opmode", QStringLiteral("Master")) });
    Json services = Json::array();
    const std::string ip = utf8(host);
    services.push_back(
        service("10.9.9.9", "_http._tcp", Json::array({ txt("id", QStringLiteral("ff:ff:ff:ff:ff:ff")) })));
    services.push_back(service(ip.c_str(), "_ssh._tcp", Json::array()));
    services.push_back(service(ip.c_str(), "_http._tcp", own));
    return { { "avahiBrowserActive", true }, { "avahiServicesCount", 3 }, { "txtRecordsCount", own.size() },
        { "avahiServices", services }, { "txtRecords", own } };
}

Json operatingSystemOf(const Persona& persona)
{
    Json memory = { { "totalKb", 1048576 } };
    if (persona.freeKb)
        memory["freeKb"] = *persona.freeKb;
    return { { "version", "3.1.2-rc4_1187" }, { "memory", memory } };
}

} // namespace

void presentPersona(SimulatedController& controller, const Persona& persona)
{
    ResourceStore& store = controller.resources();
    controller.addUser(persona.user, persona.password);
    store.set(QStringLiteral("rest/system/users/") + persona.user,
        { { "username", utf8(persona.user) }, { "superUser", persona.superUser },
            { "accessList", Json::array() } });
    store.set(QStringLiteral("rest/system"),
        { { "Hardware",
              { { "baseBoardRev", utf8(persona.baseBoardRev) },
                  { "serialNumber", utf8(persona.serialNumber) } } },
            { "OperatingSystem", operatingSystemOf(persona) } });
    store.set(QStringLiteral("rest/system/network/zeroconf"), zeroConfOf(persona, controller.host()));
    store.remove(QStringLiteral("rest/system/network/hotspot"));
    if (persona.hotspotName) {
        store.set(QStringLiteral("rest/system/network/hotspot"),
            { { "channel", 6 }, { "clientCount", 0 }, { "clients", Json::array() }, { "hidden", false },
                { "isLocked", false }, { "name", utf8(*persona.hotspotName) },
                { "shutOffDelayActive", false }, { "shutOffDelayMinutes", 10 },
                { "subnet", "192.168.193.0/24" }, { "usingAlternativeSubnet", false } });
    }
    store.remove(QStringLiteral("rest/system/network/ethernet"));
    if (persona.hasEthernet)
        store.set(QStringLiteral("rest/system/network/ethernet"), { { "mode", "dhcp" } });
}

Persona Persona::ethernetOnlyUser()
{
    Persona persona;
    persona.user = QStringLiteral("technician");
    persona.password = QStringLiteral("tech1234");
    persona.superUser = false;
    persona.serialNumber = QStringLiteral("0815abcd");
    persona.hotspotName = QString();
    persona.hasEthernet = true;
    return persona;
}

Persona Persona::apexSuperuser()
{
    Persona persona;
    persona.baseBoardRev = QString();
    persona.serialNumber = QStringLiteral("QVA-8f14e45f-ceea-467f-a0e6-3b6f2a9c1d2e");
    persona.advertisedId = QStringLiteral("8f14e45f-ceea-467f-a0e6-3b6f2a9c1d2e");
    persona.hotspotName = QString();
    persona.hasEthernet = true;
    return persona;
}

SessionFixture::SessionFixture(const TestCertificate& presented, quint16 port)
    : TransportFixture(presented, port)
    , apiUtils(std::make_shared<infra::ApiUtils>(monitor))
    , systemApi(std::make_shared<infra::SystemRestApi>(caller, apiUtils))
    , networkApi(std::make_shared<infra::NetworkRestApi>(caller, apiUtils))
    , clock(std::make_shared<foundation::ManualClock>(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5))))
    , adapter(std::make_shared<infra::RestConnectionAdapter>(
          systemApi, networkApi, std::make_shared<FixedPlatformInfo>(), monitor, caller, clock, registry))
{
}

void SessionFixture::present(const Persona& persona)
{
    if (!m_resourcesInstalled)
        installSystemResources(*controller);
    m_resourcesInstalled = true;
    presentPersona(*controller, persona);
}

QCoro::Task<std::shared_ptr<const domain::Quorvane>> SessionFixture::connectAs(const Persona& persona)
{
    return adapter->connect(address(), domain::Username(persona.user), domain::Password(persona.password));
}

domain::QuorvaneAddress SessionFixture::address() const
{
    return domain::QuorvaneAddress(domain::IP(controller->host()), controller->port());
}

QStringList SessionFixture::takeRequests()
{
    QStringList lines;
    const auto& requests = controller->requests();
    for (qsizetype i = m_seenRequests; i < requests.size(); ++i)
        lines.append(QString::fromLatin1(requests[i].method) + u' ' + requests[i].path);
    m_seenRequests = requests.size();
    return lines;
}

} // namespace test
