#pragma once

#include "foundation/registry/dispose_action.h"
#include "foundation/registry/registration.h"
#include "foundation/registry/registration_info.h"
#include "foundation/registry/scope_stack.h"
#include "foundation/registry/service_locator_error.h"
#include "foundation/registry/type_name.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace foundation {

// The registry of long-lived objects and of the builders of all others. Objects are requested by the
// type they are registered under (as a rule an interface) and an optional instance name; an empty
// instance name means "unnamed", and named and unnamed registrations never answer for each other.
// Scopes stack on the root scope "baseScope"; a request is answered by the top-most scope that holds
// the type and name. Everything runs on the UI thread.
class ServiceLocator
{
public:
    template <typename T> using Builder = std::type_identity_t<std::function<std::shared_ptr<T>()>>;

    static QString baseScopeName();

    ServiceLocator();
    ~ServiceLocator();
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // Every request builds a new object; the registry keeps none.
    template <typename T> void registerFactory(Builder<T> build, const QString& instanceName = {})
    {
        auto registration = makeRegistration<T>(detail::Lifetime::factory, instanceName, {});
        registration->build = erase<T>(std::move(build));
        m_scopes->add(std::move(registration));
    }

    // As a factory; the request passes one or two arguments (getWith), which follow the dependencies.
    template <typename T, typename... Args>
    void registerFactoryParam(std::type_identity_t<std::function<std::shared_ptr<T>(Args...)>> build,
        const QString& instanceName = {})
    {
        static_assert(sizeof...(Args) == 1 || sizeof...(Args) == 2, "a factory takes one or two arguments");
        static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...), "arguments are passed by value");
        auto registration = makeRegistration<T>(detail::Lifetime::factoryWithArguments, instanceName, {});
        registration->buildWithArguments = std::function<std::shared_ptr<T>(Args...)>(std::move(build));
        m_scopes->add(std::move(registration));
    }

    // Built at the first request and kept while its scope lives. A builder that throws leaves it unbuilt,
    // so the next request tries again.
    template <typename T>
    void registerLazySingleton(
        Builder<T> build, const QString& instanceName = {}, DisposeAction<T> dispose = {})
    {
        auto registration = makeRegistration<T>(detail::Lifetime::lazySingleton, instanceName, dispose);
        registration->build = erase<T>(std::move(build));
        m_scopes->add(std::move(registration));
    }

    // An object built by the caller, in the top scope.
    template <typename T>
    void registerSingleton(
        std::shared_ptr<T> object, const QString& instanceName = {}, DisposeAction<T> dispose = {})
    {
        auto registration = makeRegistration<T>(detail::Lifetime::singleton, instanceName, dispose);
        registration->object = std::move(object);
        m_scopes->add(std::move(registration));
    }

    // Built now, while it is registered; nothing is built when the type and name are already taken.
    template <typename T>
    void registerSingleton(Builder<T> build, const QString& instanceName = {}, DisposeAction<T> dispose = {})
    {
        m_scopes->ensureFree(typeid(T), detail::typeNameOf(typeid(T)), instanceName);
        registerSingleton<T>(build(), instanceName, std::move(dispose));
    }

    // Waits for an object that is still being made and then registers it as a singleton.
    template <typename T>
    QCoro::Task<> registerSingletonAsync(
        QCoro::Task<std::shared_ptr<T>> pending, QString instanceName = {}, DisposeAction<T> dispose = {})
    {
        return registerWhenReady<T>(
            m_scopes, std::move(pending), std::move(instanceName), std::move(dispose));
    }

    template <typename T> std::shared_ptr<T> get(const QString& instanceName = {})
    {
        return std::static_pointer_cast<T>(resolve(*require<T>(instanceName)));
    }

    // A factory registered with registerFactoryParam; the argument types must be those it was registered
    // with.
    template <typename T, typename... Args> std::shared_ptr<T> getWith(Args... args)
    {
        const auto registration = require<T>({});
        const auto* build
            = std::any_cast<std::function<std::shared_ptr<T>(Args...)>>(&registration->buildWithArguments);
        if (!build) {
            throw ServiceLocatorError(ServiceLocatorError::Reason::wrongArguments,
                QStringLiteral("%1 is not registered as a factory with these arguments")
                    .arg(registration->typeName));
        }
        return (*build)(std::move(args)...);
    }

    template <typename T> bool isRegistered(const QString& instanceName = {}) const
    {
        return m_scopes->find(typeid(T), instanceName) != nullptr;
    }

    // Removes the registration from the top-most scope that holds it. Disposing the object is the caller's.
    template <typename T> void unregister(const QString& instanceName = {})
    {
        m_scopes->remove(typeid(T), detail::typeNameOf(typeid(T)), instanceName);
    }

    // Pushes an empty scope and fills it at once. A second scope of the same name stacks on the first.
    void pushNewScope(const QString& name, const std::function<void(ServiceLocator&)>& fill = {});

    // Every registration with its type, instance name, lifetime and scope: the root scope first, each
    // scope in registration order. Read-only; nothing is built.
    std::vector<RegistrationInfo> listing() const { return m_scopes->listing(); }

    // Puts the registrations of the top scope in the order `rank` gives (lowest first; equal ranks keep
    // the order in which they were made). The order decides the listing and the order of disposal at the
    // scope's drop (the reverse).
    void orderTopScope(const std::function<int(const QString& typeName, const QString& instanceName)>& rank)
    {
        m_scopes->orderTop([&rank](const detail::Registration& registration) {
            return rank(registration.typeName, registration.instanceName);
        });
    }

    // Drops the top-most scope of that name not already being dropped: disposes the objects it built, in
    // reverse registration order, waiting for each, then removes it. Meanwhile requests still reach its
    // objects and new registrations go to the scope below. A failing dispose action does not stop the others;
    // the first failure is rethrown once the scope is gone.
    QCoro::Task<> dropScope(QString name);

private:
    template <typename T>
    static std::shared_ptr<detail::Registration> makeRegistration(
        detail::Lifetime lifetime, const QString& instanceName, const DisposeAction<T>& dispose)
    {
        return std::make_shared<detail::Registration>(detail::Registration {
            typeid(T), detail::typeNameOf(typeid(T)), instanceName, lifetime, {}, {}, dispose.erased(), {} });
    }

    template <typename T>
    static std::function<std::shared_ptr<void>()> erase(std::function<std::shared_ptr<T>()> build)
    {
        return [build = std::move(build)]() -> std::shared_ptr<void> { return build(); };
    }

    template <typename T> std::shared_ptr<detail::Registration> require(const QString& instanceName) const
    {
        return m_scopes->require(typeid(T), detail::typeNameOf(typeid(T)), instanceName);
    }

    template <typename T>
    static QCoro::Task<> registerWhenReady(std::shared_ptr<detail::ScopeStack> scopes,
        QCoro::Task<std::shared_ptr<T>> pending, QString instanceName, DisposeAction<T> dispose)
    {
        auto registration = makeRegistration<T>(detail::Lifetime::singleton, instanceName, dispose);
        registration->object = co_await std::move(pending);
        scopes->add(std::move(registration));
    }

    static QCoro::Task<> disposeAndRemove(std::shared_ptr<detail::ScopeStack> scopes, QString name);

    static std::shared_ptr<void> resolve(detail::Registration& registration);

    // Shared with the coroutines above, which may outlive a suspension of the caller.
    std::shared_ptr<detail::ScopeStack> m_scopes;
};

} // namespace foundation
