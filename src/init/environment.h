#pragma once

#include "init/register_shared_preferences_module.h"

#include <QCoro/QCoroTask>

namespace init {

// Fills the root scope of the process registry; completes when its eager singletons exist.
QCoro::Task<> configureEnvironment(RegisterSharedPreferencesModule preferencesModule = {});

} // namespace init
