#pragma once

#include "init/register_shared_preferences_module.h"

#include <QCoro/QCoroTask>

namespace foundation {
class ServiceLocator;
}

namespace init {

// The registrations of the root scope, made at start-up in their fixed order. Only the preferences store
// is awaited.
QCoro::Task<> initGetIt(
    foundation::ServiceLocator& registry, RegisterSharedPreferencesModule preferencesModule);

// Pushes the scope "loggedIn" and makes its registrations, all synchronously.
void initLoggedInScope(foundation::ServiceLocator& registry);

} // namespace init
