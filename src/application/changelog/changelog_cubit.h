#pragma once

#include "application/changelog/changelog_state.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class ChangelogAdapter;
class PlatformInfo;
class Preferences;
} // namespace domain

namespace app {

// The what's-new pages of the running version, and whether the user has seen them.
class ChangelogCubit : public foundation::Cubit<ChangelogState>
{
public:
    ChangelogCubit(std::shared_ptr<domain::ChangelogAdapter> adapter,
        std::shared_ptr<domain::PlatformInfo> platformInfo, std::shared_ptr<domain::Preferences> preferences);

    // Pages that cannot be read end as an empty list, so that nothing stays loading.
    QCoro::Task<> load();
    // True until didShowChangelog() for the running version.
    bool shouldShowChangelog() const;
    void didShowChangelog();

private:
    std::shared_ptr<domain::ChangelogAdapter> m_adapter;
    std::shared_ptr<domain::PlatformInfo> m_platformInfo;
    std::shared_ptr<domain::Preferences> m_preferences;
};

} // namespace app
