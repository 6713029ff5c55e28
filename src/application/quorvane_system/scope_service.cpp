/*
 * Opens the login scope through the injected fill function and closes it by name in the registry.
 */
#include "application/quorvane_system/scope_service.h"

#include "foundation/registry/service_locator.h"

namespace app {

const QString& ScopeService::loggedInScopeName()
{
    static const QString name = QStringLiteral("loggedIn");
    return name;
}

ScopeService::ScopeService(foundation::ServiceLocator& registry, ScopeFill fillLoggedInScope)
    : m_registry(registry)
    , m_fillLoggedInScope(std::move(fillLoggedInScope))
{
}

void ScopeService::initializeLoggedInScope()
{
    m_fillLoggedInScope(m_registry);
}

// The scope pushed by the fill function has to carry this same name, or this drop does not address
// it.
QCoro::Task<> ScopeService::dropLoggedInScope()
{
    return m_registry.dropScope(loggedInScopeName());
}

} // namespace app
