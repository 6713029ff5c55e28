#include "application/quorvane_system/network_settings/network_settings_cubit.h"

#include "application/light_management/utils/update_state/update_state.h"
#include "domain/quorvane_system/quorvane_connection/credentials/hostname.h"
#include "foundation/async/time_source.h"
#include "foundation/events/event_bus.h"
#include "infrastructure/network_settings/rest_network_settings_adapter.h"
#include "state_recorder.h"
#include "support/controller/session_fixture.h"
#include "support/light_management/state_log.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using app::NetworkSettingsCubit;
using domain::NetworkInterfaceSettings;
using Json = test::ResourceStore::Json;

class NetworkSettingsCubitTest : public test::SessionFixture
{
protected:
    // Logs in as `persona` and loads the settings.
    void loadAs(const test::Persona& persona)
    {
        present(persona);
        EXPECT_TRUE(test::runTask(connectAs(persona)).value.has_value());
        EXPECT_FALSE(test::runTask(cubit.loadSettings()).threw());
        ASSERT_TRUE(cubit.state().quorvaneNetworkSettings().has_value());
        takeRequests();
    }
    void save()
    {
        auto saving = cubit.saveChanges();
        EXPECT_FALSE(test::runTask(std::move(saving)).threw());
    }
    // The writes since the last call.
    QStringList writes()
    {
        QStringList lines = takeRequests();
        lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("GET ")); });
        return lines;
    }
    const app::DesiredNetworkSettings& desired() const { return cubit.state().desiredNetworkSettings(); }
    // The interface edited to a static address.
    NetworkInterfaceSettings staticInterface() const
    {
        // A login that timed out leaves nothing loaded: fail the test instead of reading past an empty list.
        const auto& interfaces = desired().interfaces;
        if (!interfaces || interfaces->isEmpty())
            throw std::logic_error("no network interface was loaded");
        return interfaces->first().copyWith({ .useDhcp = false,
            .address = domain::NetworkAddress({ QStringLiteral("10.0.0.20"), QStringLiteral("255.255.255.0"),
                QStringLiteral("10.0.0.1"), std::nullopt, QStringLiteral("10.0.0.1") }) });
    }
    static test::Persona withEthernet()
    {
        test::Persona persona;
        persona.hasEthernet = true;
        return persona;
    }

    foundation::TimeSource::ScopedScale scale { 0.01 };
    std::shared_ptr<foundation::EventBus> bus = std::make_shared<foundation::EventBus>();
    NetworkSettingsCubit cubit {
        std::make_shared<infra::RestNetworkSettingsAdapter>(adapter, systemApi, networkApi), bus
    };
};

TEST_F(NetworkSettingsCubitTest, AChannelChangeWritesOnlyTheChannelAndReloadsTheAccessPoint)
{
    loadAs(test::Persona::wifiSuperuser());
    EXPECT_EQ(desired().wifiChannel, 6);

    cubit.setWifiChannel(11);
    EXPECT_TRUE(desired().enableSaveButton);
    save();

    // The reload is sent without waiting for its answer.
    ASSERT_TRUE(test::waitUntil([this] { return controller->requests().last().method == "POST"; }));
    const auto& put = controller->requests().at(controller->requests().size() - 2);
    EXPECT_EQ(writes(),
        QStringList({ QStringLiteral("PUT rest/system/network/hotspot"),
            QStringLiteral("POST rest/system/network/hotspot?reload") }));
    EXPECT_EQ(Json::parse(put.body.toStdString()), Json({ { "channel", 11 } }));
    EXPECT_TRUE(desired().reconnectRequired);
    EXPECT_FALSE(desired().isSaving);
    EXPECT_FALSE(desired().enableSaveButton);
    EXPECT_EQ(adapter->connectedQuorvane(), nullptr);
}

TEST_F(NetworkSettingsCubitTest, ASecondSaveWhileSavingIsIgnored)
{
    loadAs(test::Persona::wifiSuperuser());
    cubit.setWifiChannel(11);

    auto first = cubit.saveChanges();
    auto second = cubit.saveChanges();
    EXPECT_FALSE(test::runTask(std::move(second)).threw());
    EXPECT_FALSE(test::runTask(std::move(first)).threw());

    EXPECT_EQ(writes().count(QStringLiteral("PUT rest/system/network/hotspot")), 1);
}

TEST_F(NetworkSettingsCubitTest, AFailedWriteEndsTheSaveWithItsErrorAndWritesNothingAfterIt)
{
    struct Row
    {
        const char* name;
        std::function<void(test::SimulatedController&)> fault;
        QStringList writes;
    };
    const QString channel = QStringLiteral("PUT rest/system/network/hotspot");
    const QString ethernet = QStringLiteral("PUT rest/system/network/ethernet");
    const Row rows[] = {
        { "the Ethernet write refused",
            [](test::SimulatedController& c) {
                c.failFirst("PUT", QStringLiteral("rest/system/network/ethernet"), 500);
            },
            { channel, ethernet } },
        { "no answer to the first write",
            [](test::SimulatedController& c) { c.setAnswerDelay(std::chrono::minutes(10)); }, { channel } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        controller->setAnswerDelay(std::chrono::milliseconds(0));
        loadAs(withEthernet());
        cubit.setWifiChannel(11);
        cubit.setNetworkInterfaceSettings(staticInterface());
        row.fault(*controller);

        save();

        QStringList written = writes();
        written.removeDuplicates();
        EXPECT_EQ(written, row.writes);
        // The edits stay for another try.
        EXPECT_TRUE(cubit.state().quorvaneNetworkSettings().has_value());
        EXPECT_EQ(desired().wifiChannel, 11);
        EXPECT_TRUE(desired().enableSaveButton);
        EXPECT_TRUE(desired().error.has_value());
        EXPECT_FALSE(desired().isSaving);
        EXPECT_FALSE(desired().reconnectRequired);
        EXPECT_NE(adapter->connectedQuorvane(), nullptr);
    }
}

TEST_F(NetworkSettingsCubitTest, AClientWithoutNetworkOrPasswordWritesNothing)
{
    loadAs(test::Persona::wifiSuperuser());
    cubit.setWifiHotspotMode(domain::WifiHotspotMode::client);

    save();

    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(desired().error, domain::DomainError::wrongConfiguration);
    EXPECT_FALSE(cubit.state().quorvaneNetworkSettings().has_value());
}

TEST_F(NetworkSettingsCubitTest, TheSaveButtonFollowsWhetherTheEditsDifferFromTheController)
{
    loadAs(test::Persona::wifiSuperuser());
    cubit.setWifiChannel(11);
    EXPECT_TRUE(desired().enableSaveButton);
    cubit.setWifiChannel(6);
    EXPECT_FALSE(desired().enableSaveButton);
    cubit.setWifiHotspotMode(domain::WifiHotspotMode::hotspot);
    EXPECT_FALSE(desired().enableSaveButton);
    cubit.setWifiClient(QStringLiteral("Office"), QStringLiteral("secret-psk"));
    EXPECT_TRUE(desired().enableSaveButton);
    EXPECT_FALSE(cubit.state().toString().contains(QStringLiteral("secret-psk")));
    cubit.discardChanges();
    EXPECT_FALSE(desired().enableSaveButton);
    EXPECT_EQ(desired().wifiClientPassword, std::nullopt);
}

TEST_F(NetworkSettingsCubitTest, AHostNameChangeTellsTheBusItsStartAndItsEnd)
{
    using Record = app::UpdateStatePtr<std::shared_ptr<const domain::Quorvane>>;
    struct Case
    {
        const char* scenario;
        test::Persona persona;
        int status;
        QString end;
        QStringList writes;
    };
    const QString renamed = QStringLiteral("PUT rest/system/hostname");
    const Case cases[] = {
        { "renamed", test::Persona::ethernetOnlyUser(), 0,
            QStringLiteral("UpdateFinished<Quorvane>(updatedData: {}, areAllDataAffected: false)"),
            { renamed } },
        { "refused", test::Persona::ethernetOnlyUser(), 500,
            QStringLiteral("UpdateFailure<Quorvane>(error: DomainError.technicalError)"), { renamed } },
        { "an apex controller keeps its name", test::Persona::apexSuperuser(), 0,
            QStringLiteral("UpdateFailure<Quorvane>(error: DomainError.unsupported)"), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        loadAs(c.persona);
        if (c.status)
            controller->failFirst("PUT", QStringLiteral("rest/system/hostname"), c.status);
        test::light_management::StateLog log;
        log.watchBus<app::UpdateState<std::shared_ptr<const domain::Quorvane>>>(
            *bus, [](const Record& event) { return event->toString(); });
        const auto states = cubit.state();

        EXPECT_FALSE(
            test::runTask(cubit.changeHostname(domain::Hostname(QStringLiteral("office-7")))).threw());
        test::spinEventLoop();

        EXPECT_EQ(log.take(),
            QStringList({ QStringLiteral(
                              "bus: UpdateInProgress<Quorvane>(updatingData: {}, areAllDataAffected: false)"),
                QStringLiteral("bus: ") + c.end }));
        EXPECT_EQ(writes(), c.writes);
        EXPECT_EQ(cubit.state(), states);
    }
}

} // namespace
