/*
 * Drives the network settings adapter through the real REST classes against a simulated controller
 * and checks which requests it sends, in which order, and how failures end. The connected record
 * supplies the controller's features and address, and these decide which resources are used. The
 * fake connection adapter holds that record and clears it on disconnect, so a null record shows
 * that the connection was ended. Tests set the record first, run an operation through sent(), then
 * look at the request list, the bodies and lastOutcome.
 */
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/credentials/hostname.h"
#include "infrastructure/network_settings/rest_network_settings_adapter.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_api/network_rest_api.h"
#include "infrastructure/rest_api/rest_api/system_rest_api.h"
#include "support/controller/system_resources.h"
#include "support/controller/transport_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using domain::QuorvaneFeature;
using test::runTask;

namespace {

using Features = std::vector<QuorvaneFeature>;

// The connection adapter as far as the network settings use it: the record, the rename, the disconnect.
class FakeConnectionAdapter : public domain::QuorvaneConnectionAdapter
{
public:
    // Ignores its arguments and returns whatever record the test has set.
    QCoro::Task<std::shared_ptr<const domain::Quorvane>> connect(
        domain::QuorvaneAddress, domain::Username, domain::Password) override
    {
        co_return record;
    }
    // Dropping the record is the visible effect the tests check when an operation should end the
    // connection.
    QCoro::Task<> disconnect() override
    {
        record.reset();
        co_return;
    }
    QCoro::Task<> reconnect() override { co_return; }
    foundation::Stream<domain::SessionError> sessionErrorState() const override { return errors.stream(); }
    std::shared_ptr<const domain::Quorvane> connectedQuorvane() const override { return record; }
    // Needs a record to be set, since it copies from it. Records are const, so a new one takes the
    // place of the old, and a pointer obtained earlier still shows the old host name.
    void updateHostname(QString hostname) override
    {
        record = std::make_shared<const domain::Quorvane>(record->copyWith({ .hostname = hostname }));
    }
    void updatePassword(domain::Password) override { }

    // Public so that a test can put in the controller it needs before calling the adapter, and
    // inspect it afterwards.
    std::shared_ptr<const domain::Quorvane> record;
    // Nothing is added to it here. The `errors` checked in the reload test belongs to the test
    // fixture, not to this object.
    foundation::StreamController<domain::SessionError> errors;
};

// A controller of the given kind, reached at `ip` as far as the record tells; the requests go to the
// simulator.
std::shared_ptr<const domain::Quorvane> controllerRecord(
    const Features& features, const QString& ip = QStringLiteral("10.4.0.2"))
{
    // Only the address and the features differ between tests. The default address is not the
    // controller's own access point address, which matters for renaming.
    return std::make_shared<const domain::Quorvane>(domain::Quorvane::Fields {
        .address = domain::QuorvaneAddress(domain::IP(ip), QStringLiteral("8443")),
        .username = domain::Username(QStringLiteral("administrator")),
        .password = domain::Password(QStringLiteral("pandoret")),
        .features = foundation::OrderedSet<QuorvaneFeature>(features),
    });
}

class RestNetworkSettingsAdapterTest : public test::TransportFixture
{
protected:
    RestNetworkSettingsAdapterTest()
    {
        test::installSystemResources(*controller);
        logIn();
    }

    // Takes a position in the log and lists everything from there to the end as "METHOD path", so
    // earlier requests do not disturb a comparison.
    QStringList requestsSince(qsizetype first) const
    {
        QStringList lines;
        for (qsizetype i = first; i < controller->requests().size(); ++i)
            lines.append(QString::fromLatin1(controller->requests()[i].method) + u' '
                + controller->requests()[i].path);
        return lines;
    }

    // Runs `operation` and gives the requests it sent; waits for `awaited` of them, since an operation may
    // end before a request it started has arrived.
    template <typename T> QStringList sent(QCoro::Task<T> operation, qsizetype awaited = 0)
    {
        const qsizetype before = controller->requests().size();
        // The error is kept instead of thrown, so a test can check the requests of a failed
        // operation first and the error afterwards. It is overwritten by each call.
        lastOutcome = runTask(std::move(operation)).error;
        // Waits at most 500 turns of 10 ms, about five seconds, and stops as soon as enough
        // requests are there. If they never come, the shorter list is returned and the caller's
        // comparison fails. With the default of 0 the loop is skipped.
        for (int i = 0; i < 500 && requestsSince(before).size() < awaited; ++i)
            test::spinEventLoop(std::chrono::milliseconds(10));
        settle();
        return requestsSince(before);
    }

    // Counts from the end, starting at 1: with three requests, bodyOf(1) reads index 2 and
    // bodyOf(3) index 0. Values below 1 or above the number of requests are out of range.
    QByteArray bodyOf(qsizetype fromEnd = 1) const
    {
        return controller->requests()[controller->requests().size() - fromEnd].body;
    }

    // Every `method` request of `path` is answered 500.
    void refuse(const QByteArray& method, const QString& path)
    {
        // The pattern is a regular expression, so the path is escaped to be taken literally. The
        // route is put first so that it wins over the one installed by the constructor, and it
        // stays for the rest of the test.
        controller->routeFirst(method, QRegularExpression::escape(path), [](const test::SimulatedRequest&) {
            return test::SimulatedReply { 500, {} };
        });
    }

    // This and the connection are declared before the adapter because its initializer uses both;
    // members are initialized in the order of declaration.
    std::shared_ptr<infra::ApiUtils> apiUtils = std::make_shared<infra::ApiUtils>(monitor);
    std::shared_ptr<FakeConnectionAdapter> connection = std::make_shared<FakeConnectionAdapter>();
    infra::RestNetworkSettingsAdapter adapter { connection,
        std::make_shared<infra::SystemRestApi>(caller, apiUtils),
        std::make_shared<infra::NetworkRestApi>(caller, apiUtils) };
    // Null means that the last operation run through sent() finished without an error.
    std::exception_ptr lastOutcome;
};

// One set of features, the reads it should cause in order, and which parts of the settings must
// then be present.
struct KindCase
{
    const char* name;
    Features features;
    QStringList requests;
    bool wifi;
    bool ethernet;
};

TEST_F(RestNetworkSettingsAdapterTest, readsWhatTheControllerKindHas)
{
    const QString hotspot = QStringLiteral("GET rest/system/network/hotspot");
    const QString client = QStringLiteral("GET rest/system/network/client");
    const QString ethernet = QStringLiteral("GET rest/system/network/ethernet");
    const QString interfaces = QStringLiteral("GET rest/system/network/interfaces");
    // The apex feature overrides the others: although that row also has Wi-Fi and Ethernet, only
    // the interfaces resource is read and no Wi-Fi settings are returned. Without it, Wi-Fi costs
    // two reads and Ethernet one more.
    const KindCase cases[] = {
        { "Wi-Fi", { QuorvaneFeature::wifi }, { hotspot, client }, true, false },
        { "Wi-Fi with Ethernet", { QuorvaneFeature::wifi, QuorvaneFeature::ethernet },
            { hotspot, client, ethernet }, true, true },
        { "Ethernet only", { QuorvaneFeature::ethernet }, { ethernet }, false, true },
        { "apex", { QuorvaneFeature::apex, QuorvaneFeature::ethernet, QuorvaneFeature::wifi }, { interfaces },
            false, true },
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        connection->record = controllerRecord(c.features);
        const qsizetype before = controller->requests().size();
        const auto outcome = runTask(adapter.getNetworkSettings());
        // Has to come before the value is used, because a failed operation has none to
        // dereference.
        outcome.rethrow();
        EXPECT_EQ(requestsSince(before), c.requests);
        EXPECT_EQ(outcome.value->hasActiveWifi().has_value(), c.wifi);
        EXPECT_EQ(outcome.value->hotspotSettings().has_value(), c.wifi);
        EXPECT_EQ(outcome.value->ethernetSettings().has_value(), c.ethernet);
    }
}

TEST_F(RestNetworkSettingsAdapterTest, failedReadEndsTheOperation)
{
    // With both features three reads would follow one another. The first is refused, so the list
    // below also proves that the client and Ethernet reads are not attempted.
    connection->record = controllerRecord({ QuorvaneFeature::wifi, QuorvaneFeature::ethernet });
    refuse("GET", QStringLiteral("rest/system/network/hotspot"));
    EXPECT_EQ(sent(adapter.getNetworkSettings()),
        QStringList({ QStringLiteral("GET rest/system/network/hotspot") }));
    EXPECT_THROW(std::rethrow_exception(lastOutcome), domain::DomainErrorException);
}

TEST_F(RestNetworkSettingsAdapterTest, renamingOnTheOwnAccessPointRenamesTheHotspotAndEndsTheConnection)
{
    connection->record = controllerRecord({ QuorvaneFeature::wifi }, QStringLiteral("192.168.193.1"));
    // Three requests are awaited because the operation may finish while the reload is still on its
    // way.
    EXPECT_EQ(sent(adapter.setHostname(domain::Hostname(QStringLiteral("qv-hall"))), 3),
        QStringList(
            { QStringLiteral("PUT rest/system/hostname"), QStringLiteral("PUT rest/system/network/hotspot"),
                QStringLiteral("POST rest/system/network/hotspot?reload") }));
    EXPECT_EQ(lastOutcome, nullptr);
    // Counted from the end, 3 is the host name request and 2 the hotspot request; the reload is
    // the last one.
    EXPECT_EQ(bodyOf(3), QByteArrayLiteral(R"({"hostname":"qv-hall"})"));
    EXPECT_EQ(bodyOf(2), QByteArrayLiteral(R"({"name":"qv-hall"})"));
    EXPECT_EQ(connection->record, nullptr);
}

TEST_F(RestNetworkSettingsAdapterTest, renamingElsewhereOnlySetsTheHostName)
{
    connection->record = controllerRecord({ QuorvaneFeature::wifi });
    EXPECT_EQ(sent(adapter.setHostname(domain::Hostname(QStringLiteral("qv-hall")))),
        QStringList({ QStringLiteral("PUT rest/system/hostname") }));
    // Stops the test if the connection was ended, since the next line dereferences the record.
    ASSERT_NE(connection->record, nullptr);
    EXPECT_EQ(connection->record->storedHostname(), QStringLiteral("qv-hall"));
}

TEST_F(RestNetworkSettingsAdapterTest, renameFailures)
{
    // A controller with the apex feature cannot be renamed this way. The adapter decides this from
    // the record alone, so no request is sent.
    connection->record = controllerRecord({ QuorvaneFeature::apex });
    EXPECT_TRUE(sent(adapter.setHostname(domain::Hostname(QStringLiteral("qv-hall")))).isEmpty());
    try {
        // Rethrown to reach the domain error inside. An exception of another type is not caught
        // here and fails the test.
        std::rethrow_exception(lastOutcome);
    } catch (const domain::DomainErrorException& error) {
        EXPECT_EQ(error.error(), domain::DomainError::unsupported);
    }

    connection->record = controllerRecord({ QuorvaneFeature::wifi });
    // The refusal now comes from the controller, and it surfaces as technicalError instead of
    // unsupported.
    controller->injectStatus(400);
    sent(adapter.setHostname(domain::Hostname(QStringLiteral("qv-hall"))));
    try {
        std::rethrow_exception(lastOutcome);
    } catch (const domain::DomainErrorException& error) {
        EXPECT_EQ(error.error(), domain::DomainError::technicalError);
    }
}

TEST_F(RestNetworkSettingsAdapterTest, reloadDisconnectsWhateverTheAnswer)
{
    // The reload is answered with 500, yet the operation must finish without an error and still
    // end the connection.
    controller->injectStatus(500);
    connection->record = controllerRecord({ QuorvaneFeature::wifi });
    EXPECT_EQ(sent(adapter.reloadHotspot(), 1),
        QStringList({ QStringLiteral("POST rest/system/network/hotspot?reload") }));
    EXPECT_EQ(lastOutcome, nullptr);
    EXPECT_EQ(connection->record, nullptr);
    // A refused request is its caller's to show, not the session's.
    EXPECT_TRUE(errors.empty());
}

TEST_F(RestNetworkSettingsAdapterTest, wifiSwitchesThroughTheShutOffDelay)
{
    connection->record = controllerRecord({ QuorvaneFeature::wifi });
    sent(adapter.setAcivateWifi(true));
    // The meaning is inverted: switching Wi-Fi on turns the shut-off delay off, and the other way
    // round. The 10 minutes are sent in both cases.
    EXPECT_EQ(bodyOf(), QByteArrayLiteral(R"({"shutOffDelayActive":false,"shutOffDelayMinutes":10})"));
    sent(adapter.setAcivateWifi(false));
    EXPECT_EQ(bodyOf(), QByteArrayLiteral(R"({"shutOffDelayActive":true,"shutOffDelayMinutes":10})"));
    EXPECT_EQ(
        sent(adapter.setWifiChannel(6)), QStringList({ QStringLiteral("PUT rest/system/network/hotspot") }));
    // Only the channel is sent, so the request carries no value for the name or the shut-off
    // delay.
    EXPECT_EQ(bodyOf(), QByteArrayLiteral(R"({"channel":6})"));
}

TEST_F(RestNetworkSettingsAdapterTest, interfaceSettingsGoWhereTheControllerKeepsThem)
{
    // The same settings are used for both kinds of controller, so the difference in requests comes
    // from the features alone.
    const domain::NetworkInterfaceSettings dhcp({ .name = QStringLiteral("eth0"), .useDhcp = true });
    connection->record = controllerRecord({ QuorvaneFeature::apex });
    // Here the change takes two steps, storing the settings and then applying them; the Ethernet
    // resource below needs only the PUT.
    EXPECT_EQ(sent(adapter.updateNetworkInterfaceSettings(dhcp)),
        QStringList({ QStringLiteral("PUT rest/system/network/interfaces"),
            QStringLiteral("POST rest/system/network/interfaces?apply") }));
    connection->record = controllerRecord({ QuorvaneFeature::ethernet });
    EXPECT_EQ(sent(adapter.updateNetworkInterfaceSettings(dhcp)),
        QStringList({ QStringLiteral("PUT rest/system/network/ethernet") }));

    connection->record = controllerRecord({ QuorvaneFeature::apex });
    // Set up last because the refusal stays in place. The apply request must be missing
    // afterwards, as there are no new settings to apply.
    refuse("PUT", QStringLiteral("rest/system/network/interfaces"));
    EXPECT_EQ(sent(adapter.updateNetworkInterfaceSettings(dhcp)),
        QStringList({ QStringLiteral("PUT rest/system/network/interfaces") }));
    EXPECT_THROW(std::rethrow_exception(lastOutcome), domain::DomainErrorException);
}

TEST_F(RestNetworkSettingsAdapterTest, joiningANetworkConnectsOnlyAfterTheConfiguration)
{
    connection->record = controllerRecord({ QuorvaneFeature::wifi });
    // The configuration has to be accepted before the connect request, which names no network
    // itself. The empty arguments leave the address to DHCP.
    EXPECT_EQ(
        sent(adapter.connectToWifiNetwork(QStringLiteral("Beta"), QStringLiteral("psk12345"), {}, {}, {})),
        QStringList({ QStringLiteral("PUT rest/system/network/client"),
            QStringLiteral("POST rest/system/network/client?connect") }));
    EXPECT_EQ(sent(adapter.disconnectFromWifiNetwork()),
        QStringList({ QStringLiteral("POST rest/system/network/client?disconnect") }));

    // Repeats the call from above with the configuration refused: no connect request may follow,
    // and the error reaches the caller.
    refuse("PUT", QStringLiteral("rest/system/network/client"));
    EXPECT_EQ(
        sent(adapter.connectToWifiNetwork(QStringLiteral("Beta"), QStringLiteral("psk12345"), {}, {}, {})),
        QStringList({ QStringLiteral("PUT rest/system/network/client") }));
    EXPECT_THROW(std::rethrow_exception(lastOutcome), domain::DomainErrorException);
}

} // namespace
