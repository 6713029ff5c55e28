#include "infrastructure/platform_adapters/memory_shared_preferences.h"
#include "infrastructure/platform_adapters/settings_preference_store.h"
#include "infrastructure/platform_adapters/shared_prefs.h"
#include "support/run_task.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using infra::MemorySharedPreferences;
using infra::PreferenceStore;
using infra::SettingsPreferenceStore;
using infra::SharedPrefs;

namespace {

std::shared_ptr<PreferenceStore> openStore(const QString& path)
{
    return *test::runTask(SettingsPreferenceStore::open(path)).value;
}

// Writes one value of every supported type, reads them back through a second SharedPrefs.
void expectRoundTrip(
    const std::shared_ptr<PreferenceStore>& writeStore, const std::shared_ptr<PreferenceStore>& readStore)
{
    SharedPrefs writer(writeStore);
    EXPECT_TRUE(writer.set(QStringLiteral("flag"), true));
    EXPECT_TRUE(writer.set(QStringLiteral("off"), false));
    EXPECT_TRUE(writer.set(QStringLiteral("count"), -42));
    EXPECT_TRUE(writer.set(QStringLiteral("ratio"), 50.5));
    EXPECT_TRUE(writer.set(QStringLiteral("LastManualConnectedAddress"), QStringLiteral("10.0.0.7")));
    EXPECT_TRUE(writer.set(QStringLiteral("none"), QStringList {}));
    EXPECT_TRUE(writer.set(QStringLiteral("one"), QStringList { QStringLiteral("a") }));
    EXPECT_TRUE(
        writer.set(QStringLiteral("two"), QStringList { QStringLiteral("a"), QStringLiteral("b,c") }));

    SharedPrefs reader(readStore);
    EXPECT_EQ(reader.get<bool>(QStringLiteral("flag")), true);
    EXPECT_EQ(reader.get<bool>(QStringLiteral("off")), false);
    EXPECT_EQ(reader.get<int>(QStringLiteral("count")), -42);
    EXPECT_EQ(reader.get<double>(QStringLiteral("ratio")), 50.5);
    EXPECT_EQ(reader.get<QString>(QStringLiteral("LastManualConnectedAddress")), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(reader.get<QStringList>(QStringLiteral("none")), QStringList {});
    EXPECT_EQ(reader.get<QStringList>(QStringLiteral("one")), QStringList { QStringLiteral("a") });
    EXPECT_EQ(reader.get<QStringList>(QStringLiteral("two")),
        (QStringList { QStringLiteral("a"), QStringLiteral("b,c") }));
}

void expectEveryTypeAbsent(const std::shared_ptr<PreferenceStore>& store, const QString& key)
{
    SharedPrefs prefs(store);
    EXPECT_FALSE(prefs.get<bool>(key));
    EXPECT_FALSE(prefs.get<int>(key));
    EXPECT_FALSE(prefs.get<double>(key));
    EXPECT_FALSE(prefs.get<QString>(key));
    EXPECT_FALSE(prefs.get<QStringList>(key));
}

} // namespace

TEST(SharedPrefs, SettingsStoreKeepsEveryTypeAcrossRuns)
{
    QTemporaryDir dir;
    const auto path = dir.filePath(QStringLiteral("prefs.ini"));
    expectRoundTrip(openStore(path), openStore(path));
}

TEST(SharedPrefs, MemoryStoreKeepsEveryTypeForTheRun)
{
    auto store = std::make_shared<MemorySharedPreferences>();
    expectRoundTrip(store, store);
}

TEST(SharedPrefs, KeysNeverWrittenReadAsAbsentForEveryType)
{
    QTemporaryDir dir;
    expectEveryTypeAbsent(openStore(dir.filePath(QStringLiteral("prefs.ini"))), QStringLiteral("missing"));
    expectEveryTypeAbsent(std::make_shared<MemorySharedPreferences>(), QStringLiteral("missing"));
}

TEST(SharedPrefs, NumbersThatDoNotParseReadAsAbsent)
{
    SharedPrefs prefs(std::make_shared<MemorySharedPreferences>());
    prefs.set(QStringLiteral("text"), QStringLiteral("twelve"));
    EXPECT_FALSE(prefs.get<int>(QStringLiteral("text")));
    EXPECT_FALSE(prefs.get<double>(QStringLiteral("text")));
    EXPECT_FALSE(prefs.get<bool>(QStringLiteral("text")));
    prefs.set(QStringLiteral("number"), 7);
    EXPECT_EQ(prefs.get<QString>(QStringLiteral("number")), QStringLiteral("7"));
    EXPECT_EQ(prefs.get<double>(QStringLiteral("number")), 7.0);
}

TEST(SharedPrefs, UnopenableStoreFallsBackToMemoryThatForgetsAtRestart)
{
    QTemporaryDir dir;
    // A regular file where the store's folder would have to be: the store cannot be created there.
    const auto blocker = dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto path = blocker + QStringLiteral("/prefs.ini");

    auto store = openStore(path);
    ASSERT_NE(std::dynamic_pointer_cast<MemorySharedPreferences>(store), nullptr);
    SharedPrefs prefs(store);
    EXPECT_FALSE(prefs.get<QString>(QStringLiteral("LastManualConnectedAddress")));
    EXPECT_TRUE(prefs.set(QStringLiteral("LastManualConnectedAddress"), QStringLiteral("10.1.1.1")));
    EXPECT_EQ(prefs.get<QString>(QStringLiteral("LastManualConnectedAddress")), QStringLiteral("10.1.1.1"));

    expectEveryTypeAbsent(openStore(path), QStringLiteral("LastManualConnectedAddress"));
}
