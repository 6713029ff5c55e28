#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace foundation {
class ServiceLocator;
}

namespace app {

// Pushes and drops the registry scope "loggedIn" that holds everything of one controller login.
class ScopeService
{
public:
    using ScopeFill = std::function<void(foundation::ServiceLocator&)>;

    static const QString& loggedInScopeName();

    // `fillLoggedInScope` pushes the scope and makes its registrations (the start-up wiring provides it).
    ScopeService(foundation::ServiceLocator& registry, ScopeFill fillLoggedInScope);

    void initializeLoggedInScope();
    QCoro::Task<> dropLoggedInScope();

private:
    foundation::ServiceLocator& m_registry;
    ScopeFill m_fillLoggedInScope;
};

} // namespace app
