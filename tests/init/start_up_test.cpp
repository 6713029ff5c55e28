/*
 * Tests start-up from the registrations up to the shown window. Most tests build a RootScope,
 * which fills a registry of its own, and then look at object identity and behaviour in the root
 * scope or in a login scope on top of it. The Application test instead runs the whole start-up and
 * reads the process-wide registry through getIt. Coroutines are run to their end by runTask, and
 * effects that wait for the event loop are checked after spinEventLoop.
 */
#include "application/quorvane_system/scope_service.h"
#include "domain/light_management/building_structure/building_factory/building_factory.h"
#include "domain/platform/platform_info.h"
#include "domain/platform/preferences.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/get_it.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/platform_adapters/memory_shared_preferences.h"
#include "init/application.h"
#include "init/environment_config.h"
#include "presentation/setup/setup_view.h"
#include "presentation/utils/om_widgets/dialogs/om_connection_error_dialogs.h"
#include "support/run_task.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using foundation::ServiceLocator;

namespace {

// A root scope filled by the start-up registrations, in a registry of the test's own.
struct RootScope
{
    ServiceLocator registry;

    explicit RootScope(const QString& preferencesPath)
    {
        // The registrations are a coroutine, so they are run to the end here and the registry is
        // filled when the constructor returns. ASSERT macros cannot be used in a constructor; a
        // failure is recorded and the test continues.
        const auto outcome = test::runTask(
            init::initGetIt(registry, init::RegisterSharedPreferencesModule(preferencesPath)));
        EXPECT_TRUE(outcome.finished && !outcome.threw());
    }
};

} // namespace

TEST(RootScope, PreferenceStoreIsOneObjectAndPreferencesAreBuiltOverIt)
{
    // Declared before root and so destroyed after it: the directory with the preferences file
    // outlasts the registry that uses it.
    QTemporaryDir dir;
    RootScope root(dir.filePath(QStringLiteral("prefs.ini")));
    const auto store = root.registry.get<infra::PreferenceStore>();
    EXPECT_EQ(store, root.registry.get<infra::PreferenceStore>());
    // A null cast means that the store is not the in-memory one, which is the fallback for a path
    // that cannot be opened.
    EXPECT_EQ(std::dynamic_pointer_cast<infra::MemorySharedPreferences>(store), nullptr);

    auto preferences = root.registry.get<domain::Preferences>();
    EXPECT_EQ(preferences, root.registry.get<domain::Preferences>());
    preferences->set(QStringLiteral("LastBrightnessType"), QStringLiteral("dali"));
    // Reading through the store what was set through the preferences shows that both work on the
    // same data, under the unchanged key.
    EXPECT_EQ(store->read(QStringLiteral("LastBrightnessType")), QVariant(QStringLiteral("dali")));
}

TEST(RootScope, EventBusExistsBeforeItsFirstRequestAndDeliversAfterTheFiringStep)
{
    QTemporaryDir dir;
    RootScope root(dir.filePath(QStringLiteral("prefs.ini")));
    auto bus = root.registry.get<foundation::EventBus>();
    EXPECT_EQ(bus, root.registry.get<foundation::EventBus>());

    QStringList received;
    // The handler writes to received by reference; received is declared first, so it outlives the
    // subscription.
    auto subscription = bus->on<QString>([&received](const QString& event) { received.append(event); });
    bus->fire(QStringLiteral("login"));
    // fire returns before the handler has run. The list is still empty here and holds exactly
    // "login" once the event loop has turned.
    EXPECT_TRUE(received.isEmpty());
    test::spinEventLoop();
    EXPECT_EQ(received, QStringList { QStringLiteral("login") });
}

TEST(RootScope, StartUpCompletesWhenThePreferenceStoreCannotBeOpened)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // An ordinary file stands where the path needs a directory, so prefs.ini can be neither found
    // nor created beneath it.
    RootScope root(blocker.fileName() + QStringLiteral("/prefs.ini"));
    EXPECT_NE(std::dynamic_pointer_cast<infra::MemorySharedPreferences>(
                  root.registry.get<infra::PreferenceStore>()),
        nullptr);
    // A key that was never set yields an empty result, so the fallback store starts without
    // values.
    EXPECT_FALSE(
        root.registry.get<domain::Preferences>()->get<QString>(QStringLiteral("LastManualConnectedAddress")));
}

TEST(RootScope, ScopeServicePushesAndDropsTheLoggedInScope)
{
    QTemporaryDir dir;
    RootScope root(dir.filePath(QStringLiteral("prefs.ini")));
    auto scopes = root.registry.get<app::ScopeService>();
    EXPECT_NE(scopes, root.registry.get<app::ScopeService>()) << "a factory builds one per request";

    scopes->initializeLoggedInScope();
    // Registered while the login scope is on top, so it lands there and not in the root scope; the
    // drop below must take it away.
    root.registry.registerSingleton<QString>(std::make_shared<QString>(QStringLiteral("controller")));
    EXPECT_TRUE(root.registry.isRegistered<QString>());
    const auto factory = root.registry.get<domain::BuildingFactory>();
    EXPECT_EQ(factory, root.registry.get<domain::BuildingFactory>()) << "one building factory per login";
    EXPECT_EQ(factory->createFloor(QStringLiteral("Ground")).id().size(), 36);

    EXPECT_FALSE(test::runTask(scopes->dropLoggedInScope()).threw());
    EXPECT_FALSE(root.registry.isRegistered<QString>()) << "what the logged-in scope held goes with it";
    EXPECT_FALSE(root.registry.isRegistered<domain::BuildingFactory>());
    // The root scope's own registrations survive the drop.
    EXPECT_TRUE(root.registry.isRegistered<domain::Preferences>());
}

TEST(Application, StartsTheRootViewAsThePreparedDesktopWindow)
{
    QTemporaryDir dir;
    init::Application application(
        init::RegisterSharedPreferencesModule(dir.filePath(QStringLiteral("prefs.ini"))));
    const auto outcome = test::runTask(application.run());
    ASSERT_TRUE(outcome.finished);
    ASSERT_FALSE(outcome.threw());
    // The sizes below are those of the desktop window, so the test ends here on another platform.
    ASSERT_TRUE(foundation::getIt().get<domain::PlatformInfo>()->isDesktop());

    ui::SetupView* window = application.rootView();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(1280, 900));
    EXPECT_EQ(window->minimumSize(), QSize(640, 480));
    test::spinEventLoop();
    EXPECT_TRUE(window->isVisible()) << "shown right after start-up";
}

TEST(RootScope, ErrorDialogsStartAfreshWithEveryLoginAndShareTheRootDialogs)
{
    QTemporaryDir dir;
    RootScope root(dir.filePath(QStringLiteral("prefs.ini")));
    // Fetched before the first login and compared again after the second, to show that dropping a
    // login scope leaves the root's dialogs alone.
    const auto dialogs = root.registry.get<ui::OmDialogs>();
    EXPECT_EQ(dialogs, root.registry.get<ui::OmDialogs>());

    init::initLoggedInScope(root.registry);
    const auto first = root.registry.get<ui::OmConnectionErrorDialogs>();
    EXPECT_EQ(first, root.registry.get<ui::OmConnectionErrorDialogs>());
    EXPECT_TRUE(test::runTask(root.registry.dropScope(app::ScopeService::loggedInScopeName())).finished);
    init::initLoggedInScope(root.registry);
    // first keeps the earlier object alive, so a different pointer cannot come from a reused
    // address.
    EXPECT_NE(root.registry.get<ui::OmConnectionErrorDialogs>(), first);
    EXPECT_EQ(root.registry.get<ui::OmDialogs>(), dialogs);
}
