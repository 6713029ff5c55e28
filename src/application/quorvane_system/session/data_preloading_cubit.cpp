#include "application/quorvane_system/session/data_preloading_cubit.h"

#include "domain/light_management/quorvane_initial_configuration_loader.h"
#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "foundation/async/exception_text.h"
#include "misc/logger.h"

#include <QPointer>

namespace app {

DataPreloadingCubit::DataPreloadingCubit(
    std::shared_ptr<domain::QuorvaneInitialConfigurationLoader> configuration,
    std::shared_ptr<domain::QuorvaneInitialRepoLoader> repositories)
    : Cubit(false)
    , m_configuration(std::move(configuration))
    , m_repositories(std::move(repositories))
{
}

QCoro::Task<> DataPreloadingCubit::init()
{
    QPointer self(this);
    const auto configuration = m_configuration;
    const auto repositories = m_repositories;
    // Each step on its own: the repositories are reloaded even when the whole configuration could not be
    // read, and the session opens with whatever arrived; the screens read the rest on demand.
    auto loadingConfiguration = configuration->loadConfiguration();
    // Queued behind the whole configuration's request: the buildings' answer arrives and is decoded while the
    // whole configuration is decoded, instead of after it.
    domain::QuorvaneInitialRepoLoader::ReadsAhead ahead = repositories->readAhead();
    try {
        co_await std::move(loadingConfiguration);
    } catch (...) {
        foundation::log(QStringLiteral("preload: ") + foundation::currentExceptionText());
    }
    try {
        auto loadingRepositories = repositories->load(std::move(ahead));
        co_await std::move(loadingRepositories);
    } catch (...) {
        foundation::log(QStringLiteral("preload: ") + foundation::currentExceptionText());
    }
    if (self)
        emit(true);
}

} // namespace app
