/*
 * Keeps the scopes in a vector whose back is the top, so lookups walk it in reverse and an upper
 * registration shadows an equal one below. New registrations go through target(), which skips
 * scopes being dropped, while find() still searches them. A drop takes two steps: beginDrop()
 * marks the scope, and removeScope() takes it out once the caller has finished with its objects.
 * Broken rules surface as ServiceLocatorError.
 */
#include "foundation/registry/scope_stack.h"

#include "foundation/registry/service_locator_error.h"

#include <algorithm>
#include <ranges>

namespace foundation::detail {

namespace {

QString describe(const QString& typeName, const QString& instanceName)
{
    return instanceName.isEmpty() ? QStringLiteral("unnamed %1").arg(typeName)
                                  : QStringLiteral("%1 named \"%2\"").arg(typeName, instanceName);
}

} // namespace

ScopeStack::ScopeStack(const QString& rootName)
{
    push(rootName);
}

void ScopeStack::push(const QString& name)
{
    m_scopes.push_back(std::make_shared<Scope>(Scope { name, false, {} }));
}

ScopeStack::Scope& ScopeStack::target() const
{
    // The root scope is never dropped, so there always is one.
    const auto open = std::ranges::find_if(
        m_scopes | std::views::reverse, [](const auto& scope) { return !scope->dropping; });
    return **open;
}

// Looks only at the scope add() would use, so a type and name held by another scope do not count
// as taken.
void ScopeStack::ensureFree(std::type_index type, const QString& typeName, const QString& instanceName) const
{
    const auto& registrations = target().registrations;
    const bool taken = std::ranges::any_of(registrations, [&](const auto& registration) {
        return registration->type == type && registration->instanceName == instanceName;
    });
    if (taken) {
        throw ServiceLocatorError(ServiceLocatorError::Reason::alreadyRegistered,
            QStringLiteral("%1 is already registered in scope \"%2\"")
                .arg(describe(typeName, instanceName), target().name));
    }
}

void ScopeStack::add(std::shared_ptr<Registration> registration)
{
    // Checked before the push, so a refused registration leaves the scope unchanged.
    ensureFree(registration->type, registration->typeName, registration->instanceName);
    target().registrations.push_back(std::move(registration));
}

std::shared_ptr<Registration> ScopeStack::find(std::type_index type, const QString& instanceName) const
{
    for (const auto& scope : m_scopes | std::views::reverse) {
        for (const auto& registration : scope->registrations) {
            if (registration->type == type && registration->instanceName == instanceName)
                return registration;
        }
    }
    return nullptr;
}

std::shared_ptr<Registration> ScopeStack::require(
    std::type_index type, const QString& typeName, const QString& instanceName) const
{
    auto registration = find(type, instanceName);
    if (!registration) {
        throw ServiceLocatorError(ServiceLocatorError::Reason::notRegistered,
            QStringLiteral("No registration of %1 in any scope").arg(describe(typeName, instanceName)));
    }
    return registration;
}

void ScopeStack::remove(std::type_index type, const QString& typeName, const QString& instanceName)
{
    const auto registration = require(type, typeName, instanceName);
    for (const auto& scope : m_scopes | std::views::reverse) {
        // Erases by pointer identity, so only the entry require() found goes; an equal type and
        // name in a lower scope stays and answers the next request.
        if (std::erase(scope->registrations, registration) > 0)
            return;
    }
}

std::shared_ptr<ScopeStack::Scope> ScopeStack::beginDrop(const QString& name)
{
    // Dropping index 0 before reversing keeps the root out of reach. With scopes base, a, b, a, a
    // first drop of "a" marks index 3; a second one started meanwhile skips it and marks index 1.
    const auto droppable = m_scopes | std::views::drop(1) | std::views::reverse;
    const auto found = std::ranges::find_if(
        droppable, [&](const auto& scope) { return scope->name == name && !scope->dropping; });
    if (found == droppable.end()) {
        throw ServiceLocatorError(ServiceLocatorError::Reason::unknownScope,
            QStringLiteral("No scope named \"%1\" to drop").arg(name));
    }
    (*found)->dropping = true;
    return *found;
}

void ScopeStack::removeScope(const std::shared_ptr<Scope>& scope)
{
    // Matches the pointer, not the name or position: names may repeat, and other scopes may have
    // been pushed on top since the drop began.
    std::erase(m_scopes, scope);
}

std::vector<RegistrationInfo> ScopeStack::listing() const
{
    std::vector<RegistrationInfo> rows;
    for (const auto& scope : m_scopes) {
        for (const auto& registration : scope->registrations) {
            rows.push_back({ registration->typeName, registration->instanceName, registration->lifetime,
                scope->name, static_cast<bool>(registration->dispose), registration->object != nullptr });
        }
    }
    return rows;
}

void ScopeStack::orderTop(const std::function<int(const Registration&)>& rank)
{
    // The sort must be stable to keep registration order among equal ranks: A, B, C with ranks 1,
    // 0, 1 become B, A, C.
    std::ranges::stable_sort(m_scopes.back()->registrations,
        [&rank](const auto& a, const auto& b) { return rank(*a) < rank(*b); });
}

} // namespace foundation::detail
