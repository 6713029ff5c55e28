#include "init/environment.h"

#include "foundation/registry/get_it.h"
#include "init/environment_config.h"

namespace init {

QCoro::Task<> configureEnvironment(RegisterSharedPreferencesModule preferencesModule)
{
    co_await initGetIt(foundation::getIt(), std::move(preferencesModule));
}

} // namespace init
