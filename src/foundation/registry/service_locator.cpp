/*
 * Implements the registry operations that need no type parameter: pushing and dropping scopes, and
 * turning a registration into an object. A drop marks its scope, awaits the dispose actions one by
 * one and only then removes the scope. Its coroutine is static and owns a share of the scope
 * stack, so it does not depend on the locator staying alive.
 */
#include "foundation/registry/service_locator.h"

#include <exception>
#include <ranges>

namespace foundation {

QString ServiceLocator::baseScopeName()
{
    return QStringLiteral("baseScope");
}

ServiceLocator::ServiceLocator()
    : m_scopes(std::make_shared<detail::ScopeStack>(baseScopeName()))
{
}

ServiceLocator::~ServiceLocator() = default;

void ServiceLocator::pushNewScope(const QString& name, const std::function<void(ServiceLocator&)>& fill)
{
    // Pushed before fill runs, so that the registrations made by fill land in the new scope.
    m_scopes->push(name);
    if (fill)
        fill(*this);
}

QCoro::Task<> ServiceLocator::dropScope(QString name)
{
    return disposeAndRemove(m_scopes, std::move(name));
}

QCoro::Task<> ServiceLocator::disposeAndRemove(std::shared_ptr<detail::ScopeStack> scopes, QString name)
{
    // Throws inside the coroutine when no scope matches, so the caller sees the error on awaiting
    // the task.
    const auto scope = scopes->beginDrop(name);
    // A copy: registrations made or removed while a disposal is awaited do not disturb the walk.
    const auto registrations = scope->registrations;
    std::exception_ptr firstFailure;
    for (const auto& registration : registrations | std::views::reverse) {
        // Skips factories and lazy singletons never requested, which hold no object, and objects
        // registered without a dispose action.
        if (!registration->object || !registration->dispose)
            continue;
        try {
            // Bound first: g++ 12 destroys temporaries of a co_await operand twice.
            auto disposal = registration->dispose(registration->object);
            co_await std::move(disposal);
        } catch (...) {
            // Later failures are swallowed so the walk reaches the remaining objects.
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    scopes->removeScope(scope);
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

std::shared_ptr<void> ServiceLocator::resolve(detail::Registration& registration)
{
    switch (registration.lifetime) {
    case detail::Lifetime::factory:
        return registration.build();
    case detail::Lifetime::factoryWithArguments:
        throw ServiceLocatorError(ServiceLocatorError::Reason::wrongArguments,
            QStringLiteral("%1 is a factory that needs arguments").arg(registration.typeName));
    case detail::Lifetime::lazySingleton:
        if (!registration.object)
            registration.object = registration.build();
        return registration.object;
    case detail::Lifetime::singleton:
        return registration.object;
    }
    return nullptr;
}

} // namespace foundation
