#include "infrastructure/firmware_update/local_firmware_storage.h"
#include "support/firmware/firmware_package.h"
#include "support/firmware/firmware_printers.h"
#include "support/fixture_bundle.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using domain::FirmwareEdition;
using test::FirmwarePackage;
using test::valueOf;

// Runs a task that gives nothing; what it throws is thrown again.
void runToEnd(QCoro::Task<> task)
{
    test::runTask(std::move(task)).rethrow();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A documents folder of its own and the storage over it; the shipped assets as the test gives them.
class LocalFirmwareStorageTest : public ::testing::Test
{
protected:
    explicit LocalFirmwareStorageTest(const QString& documentsBelow = QStringLiteral("Documents"))
        : documentsFolder(QDir(root.path()).filePath(documentsBelow))
        , documents(std::make_shared<infra::DocumentsFirmwareFilesHelper>(documentsFolder))
    {
        QDir().mkpath(documentsFolder);
        shipAssets({});
    }

    void shipAssets(QList<std::pair<QString, QByteArray>> files, qint64 maxFileBytes = 1024 * 1024)
    {
        files.prepend({ QStringLiteral("assets/licenses/qt.txt"), "licence" });
        storage = std::make_shared<infra::LocalFirmwareStorage>(documents,
            std::make_shared<infra::AssetFirmwareFilesHelper>(std::make_shared<test::FixtureBundle>(files)),
            infra::FirmwareArchiveUnpacker(maxFileBytes));
    }
    void shipPackage(const FirmwarePackage& package)
    {
        QList<std::pair<QString, QByteArray>> files;
        for (const auto& [name, bytes] : package.files)
            files.append({ QStringLiteral("assets/firmware/wifi/quorvane/") + name, bytes });
        shipAssets(files);
    }
    QString copyFolder() const { return documents->getWifiFirmwareDocumentsAssetsDirectory(); }
    QString downloads(FirmwareEdition edition) const { return documents->getDownloadDirectory(edition); }
    // Every file below the test's root except the staging folders, with a digest of its content.
    QStringList filesOutsideStaging() const
    {
        QStringList files;
        QDirIterator walk(
            root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            if (!path.contains(u"/firmware/staging/"))
                files.append(
                    path + u' ' + QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha1).toHex());
        }
        files.sort();
        return files;
    }

    QTemporaryDir root;
    QString documentsFolder;
    std::shared_ptr<infra::DocumentsFirmwareFilesHelper> documents;
    std::shared_ptr<infra::LocalFirmwareStorage> storage;
};

struct ChoiceCase
{
    const char* name;
    const char* copied;
    const char* downloaded;
    bool takesDownload;
};

TEST_F(LocalFirmwareStorageTest, TheWifiLineTakesTheDownloadOnlyWhenItIsHigher)
{
    const std::vector<ChoiceCase> cases {
        { "same version", "1.16.0-rc3", "1.16.0-rc3", false },
        { "newer release candidate", "1.16.0-rc3", "1.16.0-rc4", true },
        { "older download", "1.16.1-rc0", "1.16.0-rc9", false },
        { "greater build", "1.16.0-rc4_5", "1.16.0-rc4_6", true },
        { "equal builds", "1.16.0-rc4_6", "1.16.0-rc4_6", false },
    };
    for (const ChoiceCase& row : cases) {
        SCOPED_TRACE(row.name);
        QDir(documentsFolder).removeRecursively();
        const auto copied = FirmwarePackage::generate(row.copied, { 1000000, 24 });
        const auto downloaded = FirmwarePackage::generate(row.downloaded, { 3000 });
        copied.writeInto(copyFolder());
        downloaded.writeInto(downloads(FirmwareEdition::wifi));
        const auto& chosen = row.takesDownload ? downloaded : copied;
        const QString folder = row.takesDownload ? downloads(FirmwareEdition::wifi) : copyFolder();
        const domain::Firmware firmware = valueOf(storage->getFirmware(FirmwareEdition::wifi));
        EXPECT_EQ(firmware.version().toString(), chosen.version.section(u'_', 0, 0));
        EXPECT_EQ(firmware.jsonFileUri(),
            QUrl::fromLocalFile(QDir(folder).filePath(chosen.descriptionName())).path(QUrl::FullyEncoded));
        EXPECT_EQ(valueOf(storage->getHighestLocalVersion(FirmwareEdition::wifi)), firmware.version());
    }
    // 1,000,000 + 24 bytes of parts and the small description file.
    QDir(documentsFolder).removeRecursively();
    FirmwarePackage::generate("1.16.0-rc3", { 1000000, 24 }).writeInto(copyFolder());
    EXPECT_EQ(valueOf(storage->getFirmware(FirmwareEdition::wifi)).size(), 976);
}

TEST_F(LocalFirmwareStorageTest, WithoutAnApexPackageThereIsNoFirmware)
{
    QDir().mkpath(downloads(FirmwareEdition::apex));
    QFile note(QDir(downloads(FirmwareEdition::apex)).filePath("readme.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    for (const FirmwareEdition edition : { FirmwareEdition::apex, FirmwareEdition::unknown }) {
        EXPECT_EQ(valueOf(storage->getFirmware(edition)), domain::Firmware::absent());
        EXPECT_EQ(valueOf(storage->getHighestLocalVersion(edition)), domain::FirmwareVersion::invalid());
    }
    EXPECT_EQ(valueOf(storage->getFirmware(FirmwareEdition::wifi)), domain::Firmware::absent());
}

// The user's folders above the package say nothing about it.
class VersionLikeDocumentsFolder : public LocalFirmwareStorageTest
{
protected:
    VersionLikeDocumentsFolder()
        : LocalFirmwareStorageTest(QStringLiteral("dev 9.9.9-rc9/Documents"))
    {
    }
};

TEST_F(VersionLikeDocumentsFolder, TheVersionComesFromTheDescriptionFileName)
{
    FirmwarePackage::generate("1.16.0-rc4").writeInto(downloads(FirmwareEdition::apex));
    const domain::Firmware firmware = valueOf(storage->getFirmware(FirmwareEdition::apex));
    EXPECT_EQ(firmware.version().toString(), "1.16.0-rc4");
    EXPECT_EQ(firmware.version().buildKind(), "std");
    EXPECT_TRUE(firmware.jsonFileUri().contains(u"dev%209.9.9-rc9/Documents/firmware/downloads/apex/"));
}

TEST_F(LocalFirmwareStorageTest, TheShippedPackageIsCopiedOnceAndOnlyWhenHigher)
{
    EXPECT_EQ(test::runTask(storage->copyFirmwareAssetsToApplicationDocuments()).threw(), false);
    EXPECT_FALSE(QDir(copyFolder()).exists()) << "nothing is shipped, so nothing is copied";

    const auto shipped = FirmwarePackage::generate("1.16.0-rc3");
    shipPackage(shipped);
    runToEnd(storage->copyFirmwareAssetsToApplicationDocuments());
    for (const auto& [name, bytes] : shipped.files)
        EXPECT_EQ(readAll(QDir(copyFolder()).filePath(name)), bytes) << name;

    QFile::remove(QDir(copyFolder()).filePath(shipped.files.last().first));
    runToEnd(storage->copyFirmwareAssetsToApplicationDocuments());
    EXPECT_FALSE(QFile::exists(QDir(copyFolder()).filePath(shipped.files.last().first)))
        << "the copy holds the same version, so it stays as it is";

    const auto newer = FirmwarePackage::generate("1.16.0-rc4", { 10 });
    shipPackage(newer);
    runToEnd(storage->copyFirmwareAssetsToApplicationDocuments());
    QStringList names = QDir(copyFolder()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, QStringList({ newer.files[1].first, newer.descriptionName() }));
}

TEST_F(LocalFirmwareStorageTest, DeletingALineRemovesOnlyItsPackageFiles)
{
    const QDir folder(downloads(FirmwareEdition::wifi));
    FirmwarePackage::generate("1.16.0-rc4").writeInto(folder.path());
    for (const char* kept : { "notes.txt", "firmware.zip.bak" }) {
        QFile file(folder.filePath(kept));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    folder.mkpath("old.json");
    FirmwarePackage::generate("1.16.0-rc1").writeInto(downloads(FirmwareEdition::apex));
    runToEnd(storage->deleteDownloadedUpdateFiles(FirmwareEdition::wifi));
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
        QStringList({ "firmware.zip.bak", "notes.txt", "old.json" }));
    EXPECT_EQ(QDir(downloads(FirmwareEdition::apex)).entryList(QDir::Files).size(), 3);
}

void receive(const QString& archivePath, const QByteArray& archive)
{
    QFile file(archivePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(archive);
}

TEST_F(LocalFirmwareStorageTest, AReceivedArchiveReplacesTheLinesPackage)
{
    FirmwarePackage::generate("1.16.0-rc3").writeInto(downloads(FirmwareEdition::apex));
    const auto fresh = FirmwarePackage::generate("1.16.0-rc4");
    const QString archivePath = valueOf(storage->getFirmwareDownloadZipPath(FirmwareEdition::apex));
    EXPECT_FALSE(archivePath.startsWith(downloads(FirmwareEdition::apex)));
    EXPECT_EQ(QFile::permissions(QFileInfo(archivePath).path()) & QFileDevice::ReadOther, 0);
    receive(archivePath, fresh.zip().build());
    runToEnd(storage->prepareDownloadedFirmware(FirmwareEdition::apex));
    const QDir folder(downloads(FirmwareEdition::apex));
    EXPECT_EQ(folder.entryList(QDir::Files).size(), fresh.files.size());
    for (const auto& [name, bytes] : fresh.files)
        EXPECT_EQ(readAll(folder.filePath(name)), bytes);
    EXPECT_FALSE(QFile::exists(archivePath));
    EXPECT_EQ(valueOf(storage->getHighestLocalVersion(FirmwareEdition::apex)).toString(), "1.16.0-rc4");
}

struct ArchiveCase
{
    const char* name;
    QByteArray archive;
};

TEST_F(LocalFirmwareStorageTest, ARefusedArchiveLeavesTheOldPackageAndWritesNothingOutside)
{
    const auto fresh = FirmwarePackage::generate("1.16.0-rc4", { 3000 });
    const QByteArray part(3000, 'p');
    const QByteArray description = fresh.files.first().second;
    const std::vector<ArchiveCase> cases {
        { "parent folder", fresh.zip().file("../quorvane.raucb.part-zz", part).build() },
        { "parent folder only", fresh.zip().file("..", part).build() },
        { "absolute path", fresh.zip().file(root.path() + "/quorvane.raucb.part-zz", part).build() },
        { "path in the package", fresh.zip().file("sub/quorvane.raucb.part-zz", part).build() },
        { "link", fresh.zip().symlink("quorvane.raucb.part-zz", root.path()).build() },
        { "folder", fresh.zip().folder("quorvane.raucb.part-dir/").build() },
        { "oversized entry",
            fresh.zip().file("quorvane.raucb.part-zz", QByteArray(1024 * 1024 + 1, 'x')).build() },
        { "file of no package", fresh.zip().file("install.sh", "#!/bin/sh").build() },
        { "second description", fresh.zip().file("quorvane_1.16.0-rc5.json", description).build() },
        { "description without version",
            test::ZipBuilder()
                .file("quorvane.json", description)
                .file("quorvane.raucb.part-aa", part)
                .build() },
        { "no parts", test::ZipBuilder().file(fresh.descriptionName(), description).build() },
        { "truncated transfer", fresh.zip().build().chopped(2000) },
        { "no zip", QByteArray("PK this is not a zip archive at all") },
        { "empty", QByteArray() },
    };
    FirmwarePackage::generate("1.16.0-rc3").writeInto(downloads(FirmwareEdition::wifi));
    const QStringList before = filesOutsideStaging();
    for (const ArchiveCase& row : cases) {
        SCOPED_TRACE(row.name);
        const QString archivePath = valueOf(storage->getFirmwareDownloadZipPath(FirmwareEdition::wifi));
        receive(archivePath, row.archive);
        const test::LogCapture log;
        EXPECT_TRUE(test::runTask(storage->prepareDownloadedFirmware(FirmwareEdition::wifi)).threw());
        EXPECT_TRUE(log.lines.contains("Unzip failed"));
        EXPECT_EQ(filesOutsideStaging(), before);
        EXPECT_EQ(QDir(QFileInfo(archivePath).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList())
            << "the staging folder is left empty";
    }
}

} // namespace
