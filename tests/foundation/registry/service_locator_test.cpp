/*
 * Exercises a registry that finds objects by type and instance name and stacks named scopes on top
 * of a base scope. A request is answered from the top-most scope that holds a matching
 * registration, and the test objects carry a label that tells which registration answered.
 * Builders run at registration or on request, depending on the lifetime. Dropping a scope is a
 * coroutine that disposes its built objects one after another, so the tests drive it with the
 * event loop and read the order from a shared log. Misuse is compared by the Reason of the error.
 */
#include "foundation/registry/get_it.h"
#include "foundation/registry/service_locator.h"

#include "support/run_task.h"

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using foundation::ServiceLocator;
using foundation::ServiceLocatorError;
using Reason = foundation::ServiceLocatorError::Reason;
using namespace std::chrono_literals;

namespace {

struct Service
{
    virtual ~Service() = default;
    virtual QString kind() const = 0;
};

struct Impl : Service
{
    // The label is what tests compare to learn which registration produced the object.
    explicit Impl(QString kind = QStringLiteral("impl"))
        : m_kind(std::move(kind))
    {
    }
    QString kind() const override { return m_kind; }
    QString m_kind;
};

struct Other
{
    int value = 0;
};

using Log = std::shared_ptr<std::vector<QString>>;

Log newLog()
{
    return std::make_shared<std::vector<QString>>();
}

// Runs the request and returns the reason of the ServiceLocatorError it throws; an exception of
// another type passes through to the test.
template <typename F> Reason reasonOf(F&& request)
{
    try {
        request();
    } catch (const ServiceLocatorError& error) {
        return error.reason();
    }
    ADD_FAILURE() << "no ServiceLocatorError was thrown";
    // A value is needed to return, but the failure recorded above already fails the test, even
    // where the caller expects notRegistered.
    return Reason::notRegistered;
}

// A disposal that takes a while, so the drop has to wait for it.
QCoro::Task<> slowDisposal(Log log, QString name)
{
    // A QCoro task runs at once up to its first suspension, so this entry is written as soon as
    // the disposal is called, without a turn of the event loop.
    log->push_back(name + QStringLiteral(" begins"));
    co_await QCoro::sleepFor(5ms);
    log->push_back(name + QStringLiteral(" ends"));
}

std::function<QCoro::Task<>(std::shared_ptr<Service>)> slowDisposalOf(Log log, QString name)
{
    // The lambda is not a coroutine itself. It passes copies of the log and the name to
    // slowDisposal, whose frame keeps them through the sleep even if the lambda is destroyed
    // meanwhile.
    return [log, name](std::shared_ptr<Service>) { return slowDisposal(log, name); };
}

// Drops a scope and waits until its disposals are done. A failed drop is thrown again here, so it
// cannot pass unnoticed in tests that expect success.
void dropScope(ServiceLocator& registry, const QString& name)
{
    const auto outcome = test::runTask(registry.dropScope(name));
    ASSERT_TRUE(outcome.finished);
    outcome.rethrow();
}

} // namespace

// --- lifetimes ---

struct LifetimeCase
{
    const char* name;
    // Receives the counting builder and registers it with the lifetime of the row, so the same
    // test body serves all rows.
    std::function<void(ServiceLocator&, std::function<std::shared_ptr<Service>()>)> registerIt;
    int buildsAfterRegistration;
    int buildsAfterTwoRequests;
    bool sameObject;
};

class LifetimeTest : public ::testing::TestWithParam<LifetimeCase>
{
};

TEST_P(LifetimeTest, BuildsWhenAndAsOftenAsItsLifetimeSays)
{
    const auto& row = GetParam();
    ServiceLocator registry;
    int builds = 0;
    // The counter is captured by reference, so it shows builds made by the registration as well as
    // those made by later requests.
    row.registerIt(registry, [&builds] {
        ++builds;
        return std::make_shared<Impl>();
    });
    EXPECT_EQ(builds, row.buildsAfterRegistration);
    const auto first = registry.get<Service>();
    const auto second = registry.get<Service>();
    EXPECT_EQ(builds, row.buildsAfterTwoRequests);
    // Compares the pointers: a factory must give two distinct objects, the other lifetimes the
    // same one twice.
    EXPECT_EQ(first == second, row.sameObject);
    EXPECT_EQ(first->kind(), QStringLiteral("impl"));
}

// The factory row expects 0 builds after registration and 2 after two requests, the lazy one 0 and
// then 1, the eager one 1 and still 1. The "object" row also counts 1 at registration, but there
// the row calls the builder itself and hands over the finished object.
INSTANTIATE_TEST_SUITE_P(Registry, LifetimeTest,
    ::testing::Values(
        LifetimeCase { "factory", [](ServiceLocator& r, auto build) { r.registerFactory<Service>(build); }, 0,
            2, false },
        LifetimeCase { "lazySingleton",
            [](ServiceLocator& r, auto build) { r.registerLazySingleton<Service>(build); }, 0, 1, true },
        LifetimeCase { "singleton",
            [](ServiceLocator& r, auto build) { r.registerSingleton<Service>(build); }, 1, 1, true },
        LifetimeCase { "object", [](ServiceLocator& r, auto build) { r.registerSingleton<Service>(build()); },
            1, 1, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceLocatorTest, ThrowingLazyBuilderPassesItsErrorAndIsTriedAgainAtTheNextRequest)
{
    ServiceLocator registry;
    int attempts = 0;
    registry.registerLazySingleton<Service>([&attempts]() -> std::shared_ptr<Service> {
        // The first request raises attempts to 1 and throws. The second raises it to 2 and builds,
        // and the third gets the stored object, so the count stays at 2.
        if (++attempts == 1)
            throw std::runtime_error("controller unreachable");
        return std::make_shared<Impl>();
    });
    EXPECT_THROW(registry.get<Service>(), std::runtime_error);
    const auto built = registry.get<Service>();
    EXPECT_EQ(registry.get<Service>(), built);
    EXPECT_EQ(attempts, 2);
}

TEST(ServiceLocatorTest, ThrowingEagerBuilderRegistersNothing)
{
    ServiceLocator registry;
    EXPECT_THROW(registry.registerSingleton<Service>(
                     []() -> std::shared_ptr<Service> { throw std::runtime_error("broken"); }),
        std::runtime_error);
    // The failed build must leave no entry behind that a later request would find.
    EXPECT_FALSE(registry.isRegistered<Service>());
}

TEST(ServiceLocatorTest, FactoryArgumentsFollowTheDependenciesAndMustMatchTheRegisteredTypes)
{
    ServiceLocator registry;
    registry.registerSingleton<Other>(std::make_shared<Other>(Other { 7 }));
    // The builder asks the registry for Other when the request is made and puts its value before
    // the argument: 7 and "a" give "7a".
    registry.registerFactoryParam<Service, QString>([&registry](QString id) {
        return std::make_shared<Impl>(QString::number(registry.get<Other>()->value) + id);
    });
    registry.registerFactoryParam<Impl, QString, int>(
        [](QString id, int count) { return std::make_shared<Impl>(id + QString::number(count)); });

    EXPECT_EQ(registry.getWith<Service>(QStringLiteral("a"))->kind(), QStringLiteral("7a"));
    EXPECT_EQ(registry.getWith<Impl>(QStringLiteral("b"), 3)->kind(), QStringLiteral("b3"));

    // Four kinds of mismatch give the same reason: an argument of the wrong type, one argument too
    // few, none for a factory that needs one, and an argument for a singleton that takes none.
    EXPECT_EQ(reasonOf([&] { registry.getWith<Service>(3); }), Reason::wrongArguments);
    EXPECT_EQ(reasonOf([&] { registry.getWith<Impl>(QStringLiteral("b")); }), Reason::wrongArguments);
    EXPECT_EQ(reasonOf([&] { registry.get<Service>(); }), Reason::wrongArguments);
    EXPECT_EQ(reasonOf([&] { registry.getWith<Other>(1); }), Reason::wrongArguments);
}

TEST(ServiceLocatorTest, PreResolvedObjectIsRegisteredOnceItArrivesAndThenAlwaysReturned)
{
    ServiceLocator registry;
    auto store = std::make_shared<Impl>(QStringLiteral("store"));
    // The object comes in as a parameter, so the coroutine frame holds it during the sleep.
    auto open = [](std::shared_ptr<Service> result) -> QCoro::Task<std::shared_ptr<Service>> {
        co_await QCoro::sleepFor(5ms);
        co_return result;
    };
    auto registration = registry.registerSingletonAsync<Service>(open(store));
    // The opening task is still asleep, so the type must not be visible yet.
    EXPECT_FALSE(registry.isRegistered<Service>());
    const auto outcome = test::runTask(std::move(registration));
    ASSERT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.threw());
    EXPECT_EQ(registry.get<Service>(), store);
    EXPECT_EQ(registry.get<Service>(), store);
}

// --- instance names and look-up ---

struct NameCase
{
    const char* name;
    std::vector<QString> registered;
    QString requested;
    // Empty when the request must fail with notRegistered.
    std::optional<QString> answer; // the kind of the object found, or nothing
};

class InstanceNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(InstanceNameTest, NamedAndUnnamedNeverAnswerForEachOther)
{
    const auto& row = GetParam();
    ServiceLocator registry;
    for (const auto& name : row.registered) {
        // An empty name makes an unnamed registration, whose object is labelled "unnamed" so that
        // it can be told from a named one.
        registry.registerSingleton<Service>(
            std::make_shared<Impl>(name.isEmpty() ? QStringLiteral("unnamed") : name), name);
    }
    EXPECT_EQ(registry.isRegistered<Service>(row.requested), row.answer.has_value());
    if (row.answer)
        EXPECT_EQ(registry.get<Service>(row.requested)->kind(), *row.answer);
    else
        EXPECT_EQ(reasonOf([&] { registry.get<Service>(row.requested); }), Reason::notRegistered);
}

// In the two "both" rows the requested registration is added second, once unnamed and once named,
// so simply returning the first entry of the type would fail.
INSTANTIATE_TEST_SUITE_P(Registry, InstanceNameTest,
    ::testing::Values(
        NameCase { "unnamedOnly_askUnnamed", { QString() }, QString(), QStringLiteral("unnamed") },
        NameCase { "unnamedOnly_askRest", { QString() }, QStringLiteral("rest"), std::nullopt },
        NameCase { "restOnly_askUnnamed", { QStringLiteral("rest") }, QString(), std::nullopt },
        NameCase {
            "restOnly_askRest", { QStringLiteral("rest") }, QStringLiteral("rest"), QStringLiteral("rest") },
        NameCase {
            "both_askUnnamed", { QStringLiteral("rest"), QString() }, QString(), QStringLiteral("unnamed") },
        NameCase { "both_askRest", { QString(), QStringLiteral("rest") }, QStringLiteral("rest"),
            QStringLiteral("rest") },
        NameCase { "nothing", {}, QString(), std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceLocatorTest, MissingRegistrationNamesTheTypeAndTheInstanceName)
{
    ServiceLocator registry;
    try {
        registry.get<Service>(QStringLiteral("rest"));
        FAIL() << "expected an error";
    } catch (const ServiceLocatorError& error) {
        const auto message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.contains(QStringLiteral("Service"))) << error.what();
        // The instance name must appear in quotes, so the message tells it apart from the type
        // name.
        EXPECT_TRUE(message.contains(QStringLiteral("\"rest\""))) << error.what();
    }
}

TEST(ServiceLocatorTest, SecondRegistrationInOneScopeIsRefusedButAnUpperScopeMayShadow)
{
    ServiceLocator registry;
    registry.registerLazySingleton<Service>([] { return std::make_shared<Impl>(QStringLiteral("root")); });
    int eagerBuilds = 0;
    // The existing root registration is lazy and not built yet, but it already occupies the type
    // in this scope.
    EXPECT_EQ(reasonOf([&] {
        registry.registerSingleton<Service>([&eagerBuilds] {
            ++eagerBuilds;
            return std::make_shared<Impl>();
        });
    }),
        Reason::alreadyRegistered);
    // The refusal has to come before the builder runs, otherwise an object would be built and then
    // thrown away.
    EXPECT_EQ(eagerBuilds, 0);
    EXPECT_EQ(reasonOf([&] { registry.registerFactory<Service>([] { return std::make_shared<Impl>(); }); }),
        Reason::alreadyRegistered);
    // The same type under another instance name does not clash with the unnamed one.
    registry.registerFactory<Service>(
        [] { return std::make_shared<Impl>(QStringLiteral("rest")); }, QStringLiteral("rest"));

    registry.pushNewScope(QStringLiteral("loggedIn"), [](ServiceLocator& scope) {
        scope.registerLazySingleton<Service>(
            [] { return std::make_shared<Impl>(QStringLiteral("session")); });
    });
    EXPECT_EQ(registry.get<Service>()->kind(), QStringLiteral("session"));
    // The session scope holds just the unnamed service, so the search for "rest" goes on down to
    // the root scope.
    EXPECT_EQ(registry.get<Service>(QStringLiteral("rest"))->kind(), QStringLiteral("rest"));
}

TEST(ServiceLocatorTest, UnregisterRemovesFromTheTopMostScopeThatHoldsIt)
{
    ServiceLocator registry;
    registry.registerSingleton<Service>(std::make_shared<Impl>(QStringLiteral("root")));
    registry.pushNewScope(QStringLiteral("loggedIn"));
    registry.registerSingleton<Service>(std::make_shared<Impl>(QStringLiteral("session")));

    // Takes the session object away and leaves the root one, which answers again.
    registry.unregister<Service>();
    EXPECT_EQ(registry.get<Service>()->kind(), QStringLiteral("root"));
    // A copy may now be registered in the session scope again.
    registry.registerSingleton<Service>(std::make_shared<Impl>(QStringLiteral("copy")));
    EXPECT_EQ(registry.get<Service>()->kind(), QStringLiteral("copy"));

    // The first call removes the copy in the session scope, the second the object in the root
    // scope, which leaves nothing for a third.
    registry.unregister<Service>();
    registry.unregister<Service>();
    EXPECT_FALSE(registry.isRegistered<Service>());
    EXPECT_EQ(reasonOf([&] { registry.unregister<Service>(); }), Reason::notRegistered);
}

// --- scopes ---

TEST(ServiceLocatorTest, DroppedScopeGivesWayToTheRootObjectBuiltBefore)
{
    ServiceLocator registry;
    registry.registerLazySingleton<Service>([] { return std::make_shared<Impl>(QStringLiteral("root")); });
    // Built before the scope is pushed, so the pointer can be compared after the drop: the root
    // singleton must be uncovered again, not rebuilt.
    const auto rootService = registry.get<Service>();
    registry.pushNewScope(QStringLiteral("loggedIn"), [](ServiceLocator& scope) {
        scope.registerLazySingleton<Service>(
            [] { return std::make_shared<Impl>(QStringLiteral("session")); });
        scope.registerLazySingleton<Other>([] { return std::make_shared<Other>(); });
    });
    EXPECT_EQ(registry.get<Service>()->kind(), QStringLiteral("session"));

    dropScope(registry, QStringLiteral("loggedIn"));

    EXPECT_EQ(registry.get<Service>(), rootService);
    EXPECT_EQ(reasonOf([&] { registry.get<Other>(); }), Reason::notRegistered);
}

// Both scopes bear the same name. Each drop takes away one of them, so the first service shows
// through after one drop and nothing is left after two.
TEST(ServiceLocatorTest, SecondPushOfOneNameStacksAndEachDropRemovesTheTopMostOne)
{
    ServiceLocator registry;
    for (const auto* kind : { "first", "second" }) {
        registry.pushNewScope(QStringLiteral("loggedIn"), [kind](ServiceLocator& scope) {
            scope.registerSingleton<Service>(std::make_shared<Impl>(QString::fromUtf8(kind)));
        });
    }
    EXPECT_EQ(registry.get<Service>()->kind(), QStringLiteral("second"));
    dropScope(registry, QStringLiteral("loggedIn"));
    EXPECT_EQ(registry.get<Service>()->kind(), QStringLiteral("first"));
    dropScope(registry, QStringLiteral("loggedIn"));
    EXPECT_FALSE(registry.isRegistered<Service>());
}

TEST(ServiceLocatorTest, DroppingAScopeThatDoesNotExistFailsAndChangesNothing)
{
    ServiceLocator registry;
    registry.registerSingleton<Service>(std::make_shared<Impl>(QStringLiteral("root")));
    // The base scope exists but cannot be dropped, and asking for it fails with the same reason as
    // an unknown name.
    for (const auto& name : { QStringLiteral("loggedIn"), ServiceLocator::baseScopeName() }) {
        // The error arrives through the task, so it is read from the outcome.
        const auto outcome = test::runTask(registry.dropScope(name));
        ASSERT_TRUE(outcome.threw()) << name;
        EXPECT_EQ(reasonOf([&] { outcome.rethrow(); }), Reason::unknownScope);
    }
    EXPECT_EQ(registry.get<Service>()->kind(), QStringLiteral("root"));
}

TEST(ServiceLocatorTest, DropFindsTheNamedScopeBelowAnotherTopScope)
{
    ServiceLocator registry;
    registry.pushNewScope(QStringLiteral("loggedIn"),
        [](ServiceLocator& scope) { scope.registerSingleton<Other>(std::make_shared<Other>()); });
    registry.pushNewScope(QStringLiteral("test"),
        [](ServiceLocator& scope) { scope.registerSingleton<Service>(std::make_shared<Impl>()); });
    // The scope to drop lies under "test", which must stay in place with its service.
    dropScope(registry, QStringLiteral("loggedIn"));
    EXPECT_FALSE(registry.isRegistered<Other>());
    EXPECT_TRUE(registry.isRegistered<Service>());
}

// Disposal follows the reverse of registration, not of building. The names are registered as a, b,
// c but built as b, c, a, and they are disposed as c, b, a.
TEST(ServiceLocatorTest, DropDisposesBuiltObjectsInReverseOrderWaitingForEach)
{
    ServiceLocator registry;
    auto log = newLog();
    std::shared_ptr<Service> factoryObject;
    registry.pushNewScope(QStringLiteral("loggedIn"), [&](ServiceLocator& scope) {
        scope.registerLazySingleton<Service>([] { return std::make_shared<Impl>(); }, QStringLiteral("a"),
            slowDisposalOf(log, QStringLiteral("a")));
        scope.registerLazySingleton<Service>([] { return std::make_shared<Impl>(); },
            QStringLiteral("never built"), slowDisposalOf(log, QStringLiteral("never built")));
        // This callback returns nothing instead of a task, so the drop must accept both forms.
        scope.registerSingleton<Service>(std::make_shared<Impl>(), QStringLiteral("b"),
            [log](std::shared_ptr<Service>) { log->push_back(QStringLiteral("b at once")); });
        scope.registerLazySingleton<Service>([] { return std::make_shared<Impl>(); }, QStringLiteral("c"),
            slowDisposalOf(log, QStringLiteral("c")));
        scope.registerFactory<Other>([] { return std::make_shared<Other>(); });
    });
    // Requests build the lazy objects; "never built" is left out on purpose and must not show up
    // in the log.
    registry.get<Service>(QStringLiteral("c"));
    registry.get<Service>(QStringLiteral("a"));
    registry.get<Other>();

    dropScope(registry, QStringLiteral("loggedIn"));

    // "c ends" stands before "b at once", which proves that the drop waits for a running disposal
    // before it starts the next.
    EXPECT_EQ(*log,
        std::vector<QString>({ QStringLiteral("c begins"), QStringLiteral("c ends"),
            QStringLiteral("b at once"), QStringLiteral("a begins"), QStringLiteral("a ends") }));
}

TEST(ServiceLocatorTest, DuringADropRequestsReachTheScopeAndNewRegistrationsGoBelowIt)
{
    ServiceLocator registry;
    auto log = newLog();
    registry.pushNewScope(QStringLiteral("loggedIn"), [&](ServiceLocator& scope) {
        scope.registerSingleton<Service>(std::make_shared<Impl>(QStringLiteral("session")), {},
            slowDisposalOf(log, QStringLiteral("session")));
    });
    // The drop has started but is held up by the sleep in the disposal, so the lines below run
    // while the scope is still going away.
    auto drop = registry.dropScope(QStringLiteral("loggedIn"));
    ASSERT_EQ(*log, std::vector<QString>({ QStringLiteral("session begins") }));

    EXPECT_EQ(registry.get<Service>()->kind(), QStringLiteral("session"));
    // Registered in the middle of the drop, so it must land in the scope below; in the scope being
    // dropped it would vanish with it.
    registry.registerSingleton<Other>(std::make_shared<Other>(Other { 3 }));

    const auto outcome = test::runTask(std::move(drop));
    ASSERT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.threw());
    EXPECT_FALSE(registry.isRegistered<Service>());
    EXPECT_EQ(registry.get<Other>()->value, 3);
}

// Disposal runs backwards, so b throws first and a must still be disposed to the end. The error
// comes out of the task after that, when the scope can no longer be reached.
TEST(ServiceLocatorTest, FailingDisposalDoesNotStopTheOthersAndIsReportedAfterTheScopeIsGone)
{
    ServiceLocator registry;
    auto log = newLog();
    registry.pushNewScope(QStringLiteral("loggedIn"), [&](ServiceLocator& scope) {
        scope.registerSingleton<Service>(
            std::make_shared<Impl>(), QStringLiteral("a"), slowDisposalOf(log, QStringLiteral("a")));
        scope.registerSingleton<Service>(std::make_shared<Impl>(), QStringLiteral("b"),
            [](std::shared_ptr<Service>) { throw std::runtime_error("dispose failed"); });
    });
    const auto outcome = test::runTask(registry.dropScope(QStringLiteral("loggedIn")));
    ASSERT_TRUE(outcome.threw());
    EXPECT_THROW(outcome.rethrow(), std::runtime_error);
    EXPECT_EQ(*log, std::vector<QString>({ QStringLiteral("a begins"), QStringLiteral("a ends") }));
    EXPECT_FALSE(registry.isRegistered<Service>(QStringLiteral("a")));
}

TEST(ServiceLocatorTest, GetItIsOneRegistryForTheWholeProcess)
{
    // Comparing addresses shows that repeated calls refer to one object and not to equal copies.
    EXPECT_EQ(&foundation::getIt(), &foundation::getIt());
}

TEST(ServiceLocatorTest, OrderedScopeListsAndDisposesInThatOrderKeepingUnrankedOnesBehind)
{
    ServiceLocator registry;
    // The registration in the base scope shows that ordering the top scope leaves the scopes below
    // alone.
    registry.registerFactory<Other>([] { return std::make_shared<Other>(); });
    auto log = newLog();
    registry.pushNewScope(QStringLiteral("loggedIn"), [&](ServiceLocator& scope) {
        for (const QString& name : { QStringLiteral("extra"), QStringLiteral("a"), QStringLiteral("b") }) {
            scope.registerLazySingleton<Service>([] { return std::make_shared<Impl>(); }, name,
                [log, name](std::shared_ptr<Service>) { log->push_back(name); });
        }
        scope.registerFactory<Other>([] { return std::make_shared<Other>(); });
    });
    // Smaller ranks come first. Registered as extra, a, b, Other with the ranks 100, 3, 2, 1, the
    // scope is reordered to Other, b, a, extra.
    registry.orderTopScope([](const QString& typeName, const QString& instanceName) {
        // The type name may carry a namespace in front, so its end is compared.
        if (typeName.endsWith(QStringLiteral("Other")))
            return 1;
        return instanceName == QStringLiteral("b") ? 2 : instanceName == QStringLiteral("a") ? 3 : 100;
    });
    registry.get<Service>(QStringLiteral("a"));
    registry.get<Service>(QStringLiteral("extra"));

    QStringList listed;
    for (const foundation::RegistrationInfo& info : registry.listing()) {
        // Keeps the part of the type name after the last "::". An unnamed registration adds an
        // empty field, hence the two spaces in "Other  factory" below.
        listed.append(QStringList({ info.scopeName, info.typeName.section(QStringLiteral("::"), -1),
                                      info.instanceName, foundation::toText(info.lifetime),
                                      info.built ? QStringLiteral("built") : QStringLiteral("-") })
                          .join(u' '));
    }
    EXPECT_EQ(listed,
        QStringList(
            { "baseScope Other  factory -", "loggedIn Other  factory -", "loggedIn Service b lazySingleton -",
                "loggedIn Service a lazySingleton built", "loggedIn Service extra lazySingleton built" }));

    dropScope(registry, QStringLiteral("loggedIn"));
    // The reverse of the new order is extra, a, b, and b is skipped because nothing requested it.
    // The order of registration would have given a before extra.
    EXPECT_EQ(*log, std::vector<QString>({ QStringLiteral("extra"), QStringLiteral("a") }));
}
