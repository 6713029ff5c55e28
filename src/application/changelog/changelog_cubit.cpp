/*
 * Loads the changelog pages into the state and compares the running version with the one stored in
 * the preferences. load() goes from the loading state to the finished one across a suspension,
 * while the version check and its update only touch the preferences and need no loaded pages.
 */
#include "application/changelog/changelog_cubit.h"

#include "domain/platform/changelog_adapter.h"
#include "domain/platform/platform_info.h"
#include "domain/platform/preferences.h"
#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "misc/logger.h"

#include <QPointer>

namespace app {
namespace {

const QString lastLaunchedVersionKey = QStringLiteral("ChangelogLastLaunchedVersion");

} // namespace

ChangelogCubit::ChangelogCubit(std::shared_ptr<domain::ChangelogAdapter> adapter,
    std::shared_ptr<domain::PlatformInfo> platformInfo, std::shared_ptr<domain::Preferences> preferences)
    : Cubit(ChangelogState::initial())
    , m_adapter(std::move(adapter))
    , m_platformInfo(std::move(platformInfo))
    , m_preferences(std::move(preferences))
{
}

QCoro::Task<> ChangelogCubit::load()
{
    emit(ChangelogState::loading());
    QPointer self(this);
    auto reading = foundation::attempt(m_adapter->getChangelogs());
    const auto changelogs = co_await std::move(reading);
    // The holder may be destroyed while the read is suspended; emitting after that would use a
    // dead object.
    if (!self)
        co_return;
    if (changelogs.failed()) {
        foundation::log(
            QStringLiteral("The changelog could not be read: ") + foundation::exceptionText(changelogs.error),
            foundation::LogLevel::warning);
    }
    emit(ChangelogState::withChangelogs(changelogs.value.value_or(QList<domain::Changelog> {})));
}

bool ChangelogCubit::shouldShowChangelog() const
{
    // Tests for inequality, not for order, so going back to an older version shows the pages
    // again.
    return m_preferences->get<QString>(lastLaunchedVersionKey) != m_platformInfo->appVersion();
}

void ChangelogCubit::didShowChangelog()
{
    m_preferences->set<QString>(lastLaunchedVersionKey, m_platformInfo->appVersion());
}

} // namespace app
