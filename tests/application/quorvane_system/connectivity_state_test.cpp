#include "application/quorvane_system/permission_rationale_cubit.h"
#include "application/quorvane_system/quorvane_connection_state.h"
#include "application/quorvane_system/stored_autocomplete_preferences.h"
#include "application/quorvane_system/wifi_connection_cubit.h"
#include "domain/platform/permission_rationale_adapter.h"
#include "domain/platform/wifi_connection_repository.h"
#include "domain/quorvane_system/user_management/user.h"
#include "foundation/events/event_bus.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/platform_adapters/memory_shared_preferences.h"
#include "infrastructure/platform_adapters/shared_prefs.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

using app::AppLifecycleState;
using app::WifiConnectionCubit;
using domain::WifiConnectionStatus;
using domain::WifiConnectivityStatus;

class StandInConnectivity : public domain::IWifiConnectionRepository
{
public:
    // Added before any cubit exists, so a default status is the first thing a listener can
    // receive. No expected list has an entry for it.
    StandInConnectivity() { m_statuses.add(WifiConnectivityStatus {}); }

    foundation::Stream<WifiConnectivityStatus> wifiConnectivityChanges() const override
    {
        return m_statuses.stream();
    }
    void subscribeToConnectivityChanges() override { ++subscriptions; }
    QCoro::Task<> triggerCheck() override
    {
        ++checks;
        co_return;
    }
    void dispose() override { }

    // Leaving out the name gives the nameless status that the lifecycle tests depend on. Spinning
    // here keeps two reports in a row from being handled as one batch.
    void report(WifiConnectionStatus status, std::optional<QString> name = std::nullopt)
    {
        m_statuses.add(WifiConnectivityStatus { status, std::move(name) });
        test::spinEventLoop(5ms);
    }

    // The calls are only counted and never answered with a status, so a check on resume cannot add
    // a state of its own.
    int subscriptions = 0;
    int checks = 0;

private:
    foundation::StreamController<WifiConnectivityStatus> m_statuses {
        foundation::StreamMode::singleSubscription
    };
};

class WifiConnectionCubitTest : public ::testing::Test
{
protected:
    // Has to be called before anything else in a test, since the cubit is null until then. The
    // repository and the bus already exist and are shared with it, which lets the tests feed both
    // from outside.
    void build(bool isDesktop)
    {
        cubit = std::make_unique<WifiConnectionCubit>(repository, bus, isDesktop);
        m_states = cubit->stream().listen(
            [this](const app::WifiConnectionState& state) { states.append(summary(state)); });
        test::spinEventLoop(5ms);
    }

    // The second part tells how the network compares with the one of the login: after a login on
    // "Hall-3", the network "Office" reads "connected(Office, other)". A state that is neither
    // connected nor notConnected becomes "unknown", so it would show up in a list instead of being
    // dropped.
    static QString summary(const app::WifiConnectionState& state)
    {
        if (const auto* connected = state.as<app::WifiConnectionState::Connected>())
            return QStringLiteral("connected(%1, %2)")
                .arg(connected->networkName,
                    connected->isConnectedToOriginalQuorvaneNetwork ? "same" : "other");
        return state.is<app::WifiConnectionState::NotConnected>() ? QStringLiteral("notConnected")
                                                                  : QStringLiteral("unknown");
    }

    // The cubit learns of a login only through the bus, so firing the authorized state is enough
    // and no connection cubit is needed.
    void login()
    {
        bus->fire(app::QuorvaneConnectionState(app::QuorvaneConnectionState::Authorized {
            domain::User(
                domain::Username(QStringLiteral("administrator")), std::nullopt, domain::UserRole::admin),
            std::nullopt }));
        test::spinEventLoop(5ms);
    }

    void logout()
    {
        bus->fire(app::QuorvaneConnectionState::unauthorized());
        test::spinEventLoop(5ms);
    }

    std::shared_ptr<StandInConnectivity> repository = std::make_shared<StandInConnectivity>();
    std::shared_ptr<foundation::EventBus> bus = std::make_shared<foundation::EventBus>();
    std::unique_ptr<WifiConnectionCubit> cubit;
    QStringList states;

private:
    // Declared last and therefore destroyed first, so the callback, which captures this, cannot
    // append to a list that is already gone.
    foundation::StreamSubscription m_states;
};

// Without a login there is nothing to compare with, so "Hall-3" counts as same. The login makes it
// the reference: "Office" is other, "Hall-3" is same again. After the logout "Office" counts as
// same too. Five reports give five entries; the login and the logout add none themselves.
TEST_F(WifiConnectionCubitTest, networkOfTheLoginIsComparedUntilLogout)
{
    build(false);
    cubit->connectionInit();
    EXPECT_EQ(repository->subscriptions, 1);
    repository->report(WifiConnectionStatus::connected, QStringLiteral("Hall-3"));
    login();
    repository->report(WifiConnectionStatus::connected, QStringLiteral("Office"));
    repository->report(WifiConnectionStatus::connected, QStringLiteral("Hall-3"));
    logout();
    repository->report(WifiConnectionStatus::connected, QStringLiteral("Office"));
    repository->report(WifiConnectionStatus::notConnected);
    EXPECT_EQ(states,
        (QStringList { "connected(Hall-3, same)", "connected(Office, other)", "connected(Hall-3, same)",
            "connected(Office, same)", "notConnected" }));
}

// A missing name is published as an empty one, which leaves nothing before the comma in
// "connected(, same)".
TEST_F(WifiConnectionCubitTest, wiredNetworkAtStartIsConnectedWithoutName)
{
    build(true);
    repository->report(WifiConnectionStatus::connected);
    EXPECT_EQ(states, QStringList { "connected(, same)" });
}

// Five reports give four entries. While inactive, the first nameless connected and the
// notConnected are published, but the second nameless connected is held back. "Hall-3" lifts that,
// and the nameless status after it is published again.
TEST_F(WifiConnectionCubitTest, onAPhoneNamelessStatusesWhileInactiveStopUntilANamedOneComes)
{
    build(false);
    cubit->lifecycleChanged(AppLifecycleState::inactive);
    repository->report(WifiConnectionStatus::connected);
    repository->report(WifiConnectionStatus::notConnected);
    repository->report(WifiConnectionStatus::connected);
    cubit->lifecycleChanged(AppLifecycleState::resumed);
    test::spinEventLoop(5ms);
    repository->report(WifiConnectionStatus::connected, QStringLiteral("Hall-3"));
    repository->report(WifiConnectionStatus::connected);
    EXPECT_EQ(states,
        (QStringList {
            "connected(, same)", "notConnected", "connected(Hall-3, same)", "connected(, same)" }));
    EXPECT_EQ(repository->checks, 1);
}

// Takes the same three reports as the phone test, but here the third one is published as well.
TEST_F(WifiConnectionCubitTest, onTheDesktopNamelessStatusesAreAlwaysPublished)
{
    build(true);
    cubit->lifecycleChanged(AppLifecycleState::inactive);
    repository->report(WifiConnectionStatus::connected);
    repository->report(WifiConnectionStatus::notConnected);
    repository->report(WifiConnectionStatus::connected);
    EXPECT_EQ(states, (QStringList { "connected(, same)", "notConnected", "connected(, same)" }));
}

class StandInRationales : public domain::PermissionRationaleAdapter
{
public:
    foundation::Stream<domain::PermissionRationale> rationales() const override
    {
        return m_requests.stream();
    }
    void showRequest(domain::Permission) override { }
    void dispose() override { }

    void request(domain::Rationales rationale)
    {
        m_requests.add(domain::PermissionRationale { rationale });
        test::spinEventLoop(5ms);
    }

private:
    foundation::StreamController<domain::PermissionRationale> m_requests;
};

// Four inputs give three entries: the second wifiName request equals the active state and adds
// nothing, while storage replaces it without a dismissal in between.
TEST(PermissionRationaleCubitTest, latestRequestIsActiveUntilDismissed)
{
    auto adapter = std::make_shared<StandInRationales>();
    app::PermissionRationaleCubit cubit(adapter);
    QStringList states;
    const auto subscription = cubit.stream().listen(
        [&](const app::PermissionRationaleState& state) { states.append(state.toString()); });
    adapter->request(domain::Rationales::wifiName);
    adapter->request(domain::Rationales::wifiName);
    adapter->request(domain::Rationales::storage);
    cubit.permissionDismissed();
    test::spinEventLoop(5ms);
    EXPECT_EQ(states,
        (QStringList { "RationaleActive(rationale: Rationales.wifiName)",
            "RationaleActive(rationale: Rationales.storage)", "RationaleInactive()" }));
}

struct HistoryCase
{
    const char* name;
    // nullopt leaves the key unset, whereas an empty QString writes an empty text. Both must lead
    // to the default addresses.
    std::optional<QString> stored;
    QStringList saved;
    QString expected;
};

class AddressHistoryTest : public ::testing::TestWithParam<HistoryCase>
{
};

TEST_P(AddressHistoryTest, keepsTheDefaultsAndTheAddressSavedLast)
{
    auto preferences
        = std::make_shared<infra::SharedPrefs>(std::make_shared<infra::MemorySharedPreferences>());
    auto connection = std::make_shared<infra::ConnectionPreferences>(preferences, nullptr, nullptr);
    // Written as raw text before the history object exists, so the content is in place whenever it
    // is first read.
    if (GetParam().stored)
        preferences->set(QStringLiteral("AutoCompleteOptions"), *GetParam().stored);
    app::StoredAutocompletePreferences history(connection);
    for (const QString& address : GetParam().saved)
        test::runTask(history.saveOptions(address));
    EXPECT_EQ(test::runTask(history.loadOptions()).value->options().join(u' '), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Saves, AddressHistoryTest,
    ::testing::Values(HistoryCase { "nothing stored", std::nullopt, {}, "192.168.42.10 192.168.193.1" },
        HistoryCase { "empty text stored", QString(), {}, "192.168.42.10 192.168.193.1" },
        HistoryCase { "one typed", std::nullopt, { "10.0.0.7" }, "192.168.42.10 192.168.193.1 10.0.0.7" },
        HistoryCase { "second replaces first", std::nullopt, { "10.0.0.7", "10.0.0.8" },
            "192.168.42.10 192.168.193.1 10.0.0.8" },
        HistoryCase { "default saved", std::nullopt, { "10.0.0.7", "192.168.193.1" },
            "192.168.42.10 192.168.193.1 10.0.0.7" },
        HistoryCase {
            "empty saved", std::nullopt, { "10.0.0.7", "" }, "192.168.42.10 192.168.193.1 10.0.0.7" },
        HistoryCase { "listed again", std::nullopt, { "10.0.0.7", "10.0.0.7" },
            "192.168.42.10 192.168.193.1 10.0.0.7" },
        HistoryCase { "no address", std::nullopt, { "10.0.0.7", "printer.local" },
            "192.168.42.10 192.168.193.1 10.0.0.7" },
        HistoryCase { "stored text without list", QStringLiteral("{\"other\": 1}"), {}, "" }),
    [](const ::testing::TestParamInfo<HistoryCase>& info) {
        std::string name = info.param.name;
        // GoogleTest does not accept spaces in the names of parameterized tests, so "one typed"
        // becomes "one_typed".
        std::ranges::replace(name, ' ', '_');
        return name;
    });

} // namespace
