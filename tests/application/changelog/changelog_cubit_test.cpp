#include "application/changelog/changelog_cubit.h"

#include "domain/platform/changelog_adapter.h"
#include "domain/platform/platform_info.h"
#include "infrastructure/platform_adapters/memory_shared_preferences.h"
#include "infrastructure/platform_adapters/shared_prefs.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Pages : domain::ChangelogAdapter
{
    QCoro::Task<QList<domain::Changelog>> getChangelogs() override
    {
        if (unreadable)
            throw std::runtime_error("AssetManifest.json is not a JSON object");
        co_return QList<domain::Changelog> { { QStringLiteral("1.0.0"),
            QStringLiteral("assets/changelog/1.0.0/en.html") } };
    }
    bool unreadable = false;
};

struct Platform : domain::PlatformInfo
{
    bool isDesktop() const override { return true; }
    bool takesTouchGestures() const override { return false; }
    QString appVersion() override { return version; }
    QString appBuildnumber() override { return QStringLiteral("1"); }
    std::optional<QString> getLocalTimezone() const override { return std::nullopt; }
    QString version = QStringLiteral("1.0.0");
};

class ChangelogCubitTest : public ::testing::Test
{
protected:
    QStringList load()
    {
        QStringList states;
        auto listening = cubit.stream().listen(
            [&states](const app::ChangelogState& state) { states.append(state.toString()); });
        EXPECT_FALSE(test::runTask(cubit.load()).threw());
        test::spinEventLoop();
        return states;
    }

    std::shared_ptr<Pages> pages = std::make_shared<Pages>();
    std::shared_ptr<Platform> platform = std::make_shared<Platform>();
    app::ChangelogCubit cubit { pages, platform,
        std::make_shared<infra::SharedPrefs>(std::make_shared<infra::MemorySharedPreferences>()) };
};

TEST_F(ChangelogCubitTest, UnreadablePagesEndAsAnEmptyListInsteadOfLoadingForever)
{
    const QString loading = QStringLiteral("ChangelogState(changelogs: null, isLoading: true)");
    EXPECT_EQ(load(),
        QStringList({ loading,
            QStringLiteral("ChangelogState(changelogs: [Changelog(version: 1.0.0, asset: "
                           "assets/changelog/1.0.0/en.html)], isLoading: false)") }));
    pages->unreadable = true;
    EXPECT_EQ(
        load(), QStringList({ loading, QStringLiteral("ChangelogState(changelogs: [], isLoading: false)") }));
}

TEST_F(ChangelogCubitTest, ShownOncePerVersion)
{
    EXPECT_TRUE(cubit.shouldShowChangelog());
    cubit.didShowChangelog();
    EXPECT_FALSE(cubit.shouldShowChangelog());
    platform->version = QStringLiteral("1.1.0");
    EXPECT_TRUE(cubit.shouldShowChangelog());
}

} // namespace
