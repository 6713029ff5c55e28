#pragma once

#include "domain/platform/platform_info.h"
#include "foundation/async/manual_clock.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/quorvane_connection/rest_connection_adapter.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_api/network_rest_api.h"
#include "infrastructure/rest_api/rest_api/system_rest_api.h"
#include "support/controller/transport_fixture.h"

#include <QStringList>

namespace test {

// A host whose local time zone is fixed.
class FixedPlatformInfo : public domain::PlatformInfo
{
public:
    bool isDesktop() const override { return true; }
    bool takesTouchGestures() const override { return false; }
    QString appVersion() override { return QStringLiteral("1.0.0"); }
    QString appBuildnumber() override { return QStringLiteral("1"); }
    std::optional<QString> getLocalTimezone() const override { return QStringLiteral("Europe/Berlin"); }
};

// How the simulated controller presents itself at a login.
struct Persona
{
    QString user = QStringLiteral("administrator");
    QString password = QStringLiteral("pandoret");
    bool superUser = true;
    QString baseBoardRev = QStringLiteral("B3");
    QString serialNumber = QStringLiteral("a1b2c3d4e5f6");
    // The id the controller advertises in its zero-configuration data.
    QString advertisedId = QStringLiteral("00:11:22:33:44:55");
    // None: the hotspot resource is missing.
    std::optional<QString> hotspotName = QStringLiteral("QV-1");
    bool hasEthernet = false;
    // The free memory that "rest/system" reports; none: the record has no "freeKb".
    std::optional<qint64> freeKb = 500000;

    static Persona wifiSuperuser() { return {}; }
    static Persona ethernetOnlyUser();
    static Persona apexSuperuser();
};

// Sets the controller's user, system record, zero-configuration data and network resources up as
// `persona` presents itself (the system resources must be installed).
void presentPersona(SimulatedController& controller, const Persona& persona);

// The connection adapter over the real system and network clients, logging in to a simulated controller.
class SessionFixture : public TransportFixture
{
protected:
    explicit SessionFixture(const TestCertificate& presented = TestCertificate::primary(), quint16 port = 0);

    // Sets the controller up as `persona` presents itself. Routes a test adds before the first call take
    // precedence over the system resources.
    void present(const Persona& persona);
    QCoro::Task<std::shared_ptr<const domain::Quorvane>> connectAs(const Persona& persona);
    domain::QuorvaneAddress address() const;
    // "METHOD path" of each request the controller received since the last call.
    QStringList takeRequests();

    foundation::ServiceLocator registry;
    std::shared_ptr<infra::ApiUtils> apiUtils;
    std::shared_ptr<infra::SystemRestApi> systemApi;
    std::shared_ptr<infra::NetworkRestApi> networkApi;
    // The time a superuser's login sets on the controller.
    std::shared_ptr<foundation::ManualClock> clock;
    std::shared_ptr<infra::RestConnectionAdapter> adapter;

private:
    qsizetype m_seenRequests = 0;
    bool m_resourcesInstalled = false;
};

} // namespace test
