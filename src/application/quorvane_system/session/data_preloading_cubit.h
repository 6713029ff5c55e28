#pragma once

#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class QuorvaneInitialConfigurationLoader;
class QuorvaneInitialRepoLoader;
} // namespace domain

namespace app {

// The one-time preload of a session's data behind the dashboard: false while it runs, then true, whatever
// failed on the way.
class DataPreloadingCubit : public foundation::Cubit<bool>
{
public:
    DataPreloadingCubit(std::shared_ptr<domain::QuorvaneInitialConfigurationLoader> configuration,
        std::shared_ptr<domain::QuorvaneInitialRepoLoader> repositories);

    QCoro::Task<> init();

private:
    std::shared_ptr<domain::QuorvaneInitialConfigurationLoader> m_configuration;
    std::shared_ptr<domain::QuorvaneInitialRepoLoader> m_repositories;
};

} // namespace app
