#pragma once

#include "foundation/registry/registration.h"

#include <QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace foundation::detail {

// The scopes of the registry, bottom (the root scope) to top, and the rules of where a registration goes
// and where a request is answered. Runs on the UI thread only, so it needs no lock.
class ScopeStack
{
public:
    struct Scope
    {
        QString name;
        bool dropping = false;
        std::vector<std::shared_ptr<Registration>> registrations; // in registration order
    };

    explicit ScopeStack(const QString& rootName);

    void push(const QString& name);

    // Registrations go to the top-most scope that is not being dropped.
    void add(std::shared_ptr<Registration> registration);
    void ensureFree(std::type_index type, const QString& typeName, const QString& instanceName) const;

    // The first registration of the type and instance name, searching from the top scope down.
    std::shared_ptr<Registration> find(std::type_index type, const QString& instanceName) const;
    std::shared_ptr<Registration> require(
        std::type_index type, const QString& typeName, const QString& instanceName) const;
    void remove(std::type_index type, const QString& typeName, const QString& instanceName);

    // Marks the top-most scope of that name (never the root) as being dropped and hands it out; the
    // caller disposes its objects and then removes it.
    std::shared_ptr<Scope> beginDrop(const QString& name);
    void removeScope(const std::shared_ptr<Scope>& scope);

    // Every registration, bottom scope first, each scope in registration order.
    std::vector<RegistrationInfo> listing() const;
    // Puts the top scope's registrations in the order of `rank` (lowest first); equal ranks keep their
    // order.
    void orderTop(const std::function<int(const Registration&)>& rank);

private:
    Scope& target() const;

    std::vector<std::shared_ptr<Scope>> m_scopes;
};

} // namespace foundation::detail
