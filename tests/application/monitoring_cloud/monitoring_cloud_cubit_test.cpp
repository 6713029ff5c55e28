/*
 * Drives the monitoring-cloud holder through check, activate and deactivate against a simulated
 * controller and a simulated cloud, and compares the states it publishes. One table-driven test
 * does the work: a row sets the controller's persona, gets a fresh holder, runs its commands one
 * after the other and says whether the cloud was contacted. Controller, cloud account and cloud
 * simulator are shared by the rows, so request counts are compared with those taken at the start
 * of the row.
 */
#include "application/monitoring_cloud/monitoring_cloud_cubit.h"

#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "infrastructure/monitoring_cloud/rest_monitoring_cloud_access_adapter.h"
#include "support/cloud/cloud_account.h"
#include "support/cloud/monitoring_cloud_simulator.h"
#include "support/controller/cloud_resources.h"
#include "support/controller/transport_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::MonitoringCloudCubit;
using app::MonitoringCloudState;
using test::CloudPersona;
using test::cloud::CloudAccount;
using test::cloud::MonitoringCloudSimulator;

// Used both in the controller's record and for markRegistered(); the two must name the same device
// for the row with a foreign registration to work.
const QString serialNumber = QStringLiteral("a1b2c3d4e5f6");

// Without an advertisement the record carries no serial number; the activation row built on it
// expects an error and no request to either side.
std::shared_ptr<const domain::Quorvane> controllerRecord(bool advertised)
{
    domain::Quorvane::Fields fields {
        .address = domain::QuorvaneAddress(domain::IP(QStringLiteral("10.4.0.2")), QStringLiteral("8443")),
        .username = domain::Username(QStringLiteral("administrator")),
        .password = domain::Password(QStringLiteral("pandoret")),
    };
    if (advertised) {
        fields.advertisement = domain::QuorvaneAdvertisement(
            { .hostname = QStringLiteral("quorvane-0815"), .serialNumber = serialNumber });
    }
    return std::make_shared<const domain::Quorvane>(std::move(fields));
}

enum class Command { check, activate, deactivate };

// A controller as the persona describes it and what the commands make the holder publish.
struct MonitoringCase
{
    const char* name;
    // Takes the simulator's host as an argument because the table is built apart from the persona;
    // an unregistered persona ignores it.
    std::function<CloudPersona(const QString& cloudHost)> persona;
    bool registeredElsewhere;
    bool advertised;
    std::vector<Command> commands;
    QStringList expected;
    bool cloudAsked;
};

class MonitoringCloudCubitTest : public test::TransportFixture
{
protected:
    // The simulator checks tokens through a callback that uses account. That member is declared
    // first, so it exists before the simulator and outlives it.
    MonitoringCloudCubitTest()
        : monitoring([this](const QString& token) { return account.portal.issuedAccessToken(token); })
    {
        // The host has to be in the settings before holder() passes them to an adapter.
        account.settings.monitoringCloudHost = monitoring.hostName();
        logIn();
        account.logIn(*account.newCaller());
    }

    // The holder as the application builds it, over the record of the connected controller.
    std::shared_ptr<MonitoringCloudCubit> holder(bool advertised)
    {
        auto adapter = std::make_shared<infra::RestMonitoringCloudAccessAdapter>(account.newCaller(), caller,
            std::make_shared<infra::TokenHandler>(account.storage), account.settings);
        // The lambda shares ownership of one record and returns the same one whenever it is asked,
        // so the controller does not change between a row's commands.
        auto record = controllerRecord(advertised);
        return std::make_shared<MonitoringCloudCubit>(adapter, [record] { return record; });
    }

    CloudAccount account;
    MonitoringCloudSimulator monitoring;
};

QString text(MonitoringCloudState state)
{
    return app::toText(state);
}

TEST_F(MonitoringCloudCubitTest, EachCommandPublishesTheControllersAnswer)
{
    const auto unregistered = [](const QString&) { return CloudPersona::unregistered(); };
    // Like the active persona, but with writes answered by 500: the switch-off fails, and the
    // state expected after it is active, not error.
    const auto refusingWrites = [](const QString& host) {
        auto persona = CloudPersona::active(host);
        persona.putStatus = 500;
        return persona;
    };
    const QString activating = text(MonitoringCloudState::activating);
    const QString active = text(MonitoringCloudState::active);
    const std::vector<MonitoringCase> cases {
        { "registration", unregistered, false, true, { Command::activate }, { activating, active }, true },
        { "registered by someone else", unregistered, true, true, { Command::activate },
            { activating, text(MonitoringCloudState::alreadyRegistered) }, true },
        { "no advertisement", unregistered, false, false, { Command::activate },
            { text(MonitoringCloudState::error) }, false },
        { "state read", CloudPersona::active, false, true, { Command::check }, { active }, false },
        { "switched off", CloudPersona::active, false, true, { Command::check, Command::deactivate },
            { active, text(MonitoringCloudState::inactive) }, false },
        { "switch-off refused", refusingWrites, false, true, { Command::deactivate }, { active }, false },
        { "never registered", unregistered, false, true, { Command::check },
            { text(MonitoringCloudState::notRegistered) }, false },
    };
    // Installed once; a row then assigns its own persona through this pointer instead of
    // installing the resources again.
    const auto persona = test::installCloudResources(*controller, CloudPersona::unregistered());
    for (const MonitoringCase& row : cases) {
        SCOPED_TRACE(row.name);
        *persona = row.persona(monitoring.hostName());
        // The mark is set in the simulator that the rows share. The rows after this one do not ask
        // the cloud, so a new row that registers belongs ahead of it.
        if (row.registeredElsewhere)
            monitoring.markRegistered(serialNumber);
        const qsizetype cloudBefore = monitoring.server().requests().size();
        const qsizetype controllerBefore = controller->requests().size();
        const auto cubit = holder(row.advertised);
        QStringList states;
        const auto listening = cubit->stream().listen(
            [&states](const MonitoringCloudState& state) { states.append(text(state)); });

        for (const Command command : row.commands) {
            // Only the chosen command is called, and it runs to its end before the next one
            // starts. A failure has to come out as a published state, since none of these tasks
            // may throw.
            auto running = command == Command::check ? cubit->checkCurrentMonitoringState()
                : command == Command::activate       ? cubit->activateMonitoring()
                                                     : cubit->deactivateMonitoring();
            EXPECT_FALSE(test::runTask(std::move(running)).threw());
        }
        test::spinEventLoop();

        EXPECT_EQ(states, row.expected);
        EXPECT_EQ(monitoring.server().requests().size() > cloudBefore, row.cloudAsked);
        // Without a serial number the activation must stop before it sends anything, so the
        // controller's count may not move either.
        if (!row.advertised) {
            EXPECT_EQ(controller->requests().size(), controllerBefore);
        }
        cubit->close();
    }
}

} // namespace
