#include "infrastructure/platform_adapters/asset_changelog_adapter.h"
#include "infrastructure/platform_adapters/data_asset_license_texts_adapter.h"
#include "infrastructure/platform_adapters/resource_asset_bundle.h"
#include "support/fixture_bundle.h"
#include "support/run_task.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using domain::Changelog;
using domain::LicenseContent;

namespace {

using test::FixtureBundle;

QList<Changelog> changelogs(QList<std::pair<QString, QByteArray>> files, const QString& locale)
{
    infra::AssetChangelogAdapter adapter(std::make_shared<FixtureBundle>(std::move(files)), locale);
    return *test::runTask(adapter.getChangelogs()).value;
}

TEST(ChangelogTest, PagesOfTheLanguageNewestFirst)
{
    const QList<std::pair<QString, QByteArray>> files { { "assets/changelog/2.0.3/de.html", "" },
        { "assets/changelog/2.1.0/en.html", "" }, { "assets/changelog/2.1.0/de.html", "" },
        { "assets/changelog/1.10.0/de.html", "" }, { "assets/changelog/1.9.0/de.html", "" },
        { "assets/other/9.9.9/de.html", "" } };
    EXPECT_EQ(changelogs(files, QStringLiteral("de_DE")),
        (QList<Changelog> { { "2.1.0", "assets/changelog/2.1.0/de.html" },
            { "2.0.3", "assets/changelog/2.0.3/de.html" }, { "1.10.0", "assets/changelog/1.10.0/de.html" },
            { "1.9.0", "assets/changelog/1.9.0/de.html" } }));
    EXPECT_EQ(Changelog({ "2.1.0", "a" }).toString(), QStringLiteral("Changelog(version: 2.1.0, asset: a)"));
}

TEST(ChangelogTest, LanguageIsTheLocaleNameBeforeTheUnderscoreWithoutFallback)
{
    const QList<std::pair<QString, QByteArray>> files { { "assets/changelog/1.0.0/de-DE.html", "" },
        { "assets/changelog/1.0.0/de.html", "" } };
    EXPECT_EQ(changelogs(files, QStringLiteral("de-DE")),
        (QList<Changelog> { { "1.0.0", "assets/changelog/1.0.0/de-DE.html" } }));
    EXPECT_TRUE(changelogs(files, QStringLiteral("sv_SE")).isEmpty());
    EXPECT_TRUE(changelogs({ { "assets/licenses/MIT.txt", "" } }, QStringLiteral("de_DE")).isEmpty());
}

TEST(ChangelogTest, ALanguageWithoutPagesReadsTheEnglishOnes)
{
    const QList<std::pair<QString, QByteArray>> files { { "assets/changelog/1.0.0/de.html", "" },
        { "assets/changelog/1.0.0/en.html", "" }, { "assets/changelog/1.1.0/en.html", "" } };
    const QList<Changelog> english { { "1.1.0", "assets/changelog/1.1.0/en.html" },
        { "1.0.0", "assets/changelog/1.0.0/en.html" } };
    EXPECT_EQ(changelogs(files, QStringLiteral("sv_SE")), english);
    EXPECT_EQ(changelogs(files, QStringLiteral("de_AT")),
        (QList<Changelog> { { "1.0.0", "assets/changelog/1.0.0/de.html" } }));
}

TEST(ChangelogTest, ManifestFailurePropagates)
{
    infra::AssetChangelogAdapter adapter(
        std::make_shared<FixtureBundle>(QList<std::pair<QString, QByteArray>> {}, "[1]"),
        QStringLiteral("en_GB"));
    EXPECT_THROW(test::runTask(adapter.getChangelogs()).rethrow(), std::runtime_error);
}

TEST(VersionOrderTest, NumbersPartByPart)
{
    using infra::AssetChangelogAdapter;
    EXPECT_TRUE(AssetChangelogAdapter::isNewer(QStringLiteral("1.10.0"), QStringLiteral("1.9.0")));
    EXPECT_FALSE(AssetChangelogAdapter::isNewer(QStringLiteral("1.9.0"), QStringLiteral("1.10.0")));
    EXPECT_TRUE(AssetChangelogAdapter::isNewer(QStringLiteral("2.0.0"), QStringLiteral("1.99.99")));
    EXPECT_FALSE(AssetChangelogAdapter::isNewer(QStringLiteral("1.0.0"), QStringLiteral("1.0.0")));
    EXPECT_TRUE(AssetChangelogAdapter::isNewer(QStringLiteral("1.0.1"), QStringLiteral("1.0")));
}

TEST(LicenseTextsTest, TextsUnderLicensesEndingInTxtInManifestOrder)
{
    const QList<std::pair<QString, QByteArray>> files { { "assets/licenses/MIT.txt", "mit text" },
        { "assets/licenses/README.md", "ignored" }, { "assets/images/logo.txt", "ignored" },
        { "assets/licenses/gpl-3.0.txt", "gpl \xc3\xa4" } };
    infra::DataAssetLicenseTextsAdapter adapter(std::make_shared<FixtureBundle>(files), QString());
    EXPECT_EQ(*test::runTask(adapter.getLicenseTexts()).value,
        (QList<LicenseContent> { { "MIT", "mit text" }, { "gpl-3", QStringLiteral("gpl ä") } }));
}

TEST(LicenseTextsTest, AnyFailureGivesOneEmptyContent)
{
    const QList<LicenseContent> unavailable { LicenseContent {} };
    infra::DataAssetLicenseTextsAdapter broken(
        std::make_shared<FixtureBundle>(QList<std::pair<QString, QByteArray>> {}, "not json"), QString());
    EXPECT_EQ(*test::runTask(broken.getLicenseTexts()).value, unavailable);

    // Listed in the manifest but not readable.
    infra::DataAssetLicenseTextsAdapter missing(
        std::make_shared<FixtureBundle>(
            QList<std::pair<QString, QByteArray>> {}, R"({"assets/licenses/a.txt":[]})"),
        QString());
    EXPECT_EQ(*test::runTask(missing.getLicenseTexts()).value, unavailable);
}

TEST(LicenseTextsTest, FirmwareLicenceArchiveIsCopiedOverTheEarlierCopy)
{
    QTemporaryDir documents;
    const QList<std::pair<QString, QByteArray>> files { { "assets/firmware/Firmware_Licenses.zip",
        "PK-bytes" } };
    infra::DataAssetLicenseTextsAdapter adapter(std::make_shared<FixtureBundle>(files), documents.path());
    const QString first = *test::runTask(adapter.getFirmwareLicensesFile()).value;
    const QString second = *test::runTask(adapter.getFirmwareLicensesFile()).value;
    EXPECT_EQ(first, documents.filePath(QStringLiteral("Firmware_Licenses.zip")));
    EXPECT_EQ(second, first);
    QFile copy(first);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("PK-bytes"));

    infra::DataAssetLicenseTextsAdapter without(
        std::make_shared<FixtureBundle>(QList<std::pair<QString, QByteArray>> {}), documents.path());
    EXPECT_THROW(test::runTask(without.getFirmwareLicensesFile()).rethrow(), std::runtime_error);
}

// The shipped bundle: every language has a changelog page and every licence text can be read.
TEST(ShippedAssetsTest, ChangelogInEveryLanguageAndReadableLicenceTexts)
{
    const auto bundle = std::make_shared<infra::ResourceAssetBundle>();
    for (const char* language : { "en", "cs", "de", "es", "fr", "it", "nl", "pl", "pt", "ro" }) {
        infra::AssetChangelogAdapter adapter(bundle, QString::fromLatin1(language) + QStringLiteral("_XX"));
        const auto pages = *test::runTask(adapter.getChangelogs()).value;
        ASSERT_FALSE(pages.isEmpty()) << language;
        EXPECT_FALSE(bundle->load(pages.first().asset).isEmpty()) << language;
    }
    infra::DataAssetLicenseTextsAdapter licenses(bundle, QString());
    const auto texts = *test::runTask(licenses.getLicenseTexts()).value;
    QStringList names;
    for (const auto& text : texts) {
        EXPECT_FALSE(text.text.isEmpty()) << qPrintable(text.name);
        names.append(text.name);
    }
    for (const char* shipped :
        { "Qt", "QCoro", "nlohmann-json", "libarchive", "Avahi", "QtKeychain", "ICU", "Inter" })
        EXPECT_TRUE(names.contains(QString::fromLatin1(shipped))) << shipped;
}

} // namespace
