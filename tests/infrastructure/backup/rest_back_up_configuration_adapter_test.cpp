/*
 * Drives the REST backup adapter against a simulated controller and compares both ends: what the
 * adapter returns or throws, and which requests reached the controller. A test prepares the
 * controller's archive, header, status or fault, runs an adapter task to its end, then looks at
 * the request list, the log and the disk. Downloads are the input of saving and deleting, so those
 * tests fetch an archive first. Backup names depend on a manual clock, while the pace of the
 * creation checks depends on a scaled time source, which must stay in scope until the waiting is
 * over.
 */
#include "domain/backup/backup_exception.h"
#include "foundation/async/manual_clock.h"
#include "foundation/async/time_source.h"
#include "infrastructure/backup/rest_back_up_configuration_adapter.h"
#include "infrastructure/platform_adapters/platform_error.h"
#include "support/controller/controller_backup.h"
#include "support/controller/transport_fixture.h"
#include "support/dxf/test_archive.h"
#include "support/log_capture.h"
#include "support/own_temporary_folder.h"
#include "support/run_task.h"
#include "support/scripted_file_picker.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <optional>

using domain::BackupError;
using domain::BackupException;
using domain::TemporaryDownloadFile;

namespace {

using namespace std::chrono_literals;

// The fixed seed gives the same 200 KiB in each run, so a failed comparison can be repeated. The
// import tests also use these bytes as a file that is not gzip-compressed.
QByteArray archiveBytes()
{
    // Leaving the buffer uninitialized is fine only because the loop below writes each of its
    // 204800 bytes before anything reads them.
    QByteArray bytes(200 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(11);
    // The upper bound is exclusive, so values run from 0 to 255. Zero bytes and line ends can
    // occur, which would expose a transfer that treats the content as text.
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// An exception_ptr cannot be inspected directly, so the error is rethrown here and caught by type.
// No error and an exception of another type both give nullopt, and nothing escapes into the test.
std::optional<BackupException> backupExceptionOf(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const BackupException& failure) {
        return failure;
    } catch (...) {
    }
    return std::nullopt;
}

// An empty optional equals no error code, so comparing the result with an expected code fails both
// when the task succeeded and when it threw something else.
std::optional<BackupError> backupErrorOf(const std::exception_ptr& error)
{
    const std::optional<BackupException> failure = backupExceptionOf(error);
    return failure ? std::optional(failure->error()) : std::nullopt;
}

// nullopt has three causes here: no error, another exception type, or a backup failure that
// carries no archive fault. Tests therefore compare the error code as well.
std::optional<domain::BackupArchiveFault> archiveFaultOf(const std::exception_ptr& error)
{
    const std::optional<BackupException> failure = backupExceptionOf(error);
    return failure ? failure->archiveFault() : std::nullopt;
}

// Members are built in declaration order, and the adapter takes the picker, the clock and a
// callback reading the translations, so these must stay declared above it.
class BackupAdapterTest : public test::TransportFixture
{
protected:
    // The body runs after all members are built, so the adapter already exists when the login
    // happens.
    BackupAdapterTest() { logIn(); }

    // "METHOD path" of each request since `from`.
    QStringList requestsSince(qsizetype from) const
    {
        // A start index equal to the current count gives an empty list, which is how tests show
        // that nothing was sent.
        QStringList lines;
        for (qsizetype i = from; i < controller->requests().size(); ++i)
            lines.append(QString::fromLatin1(controller->requests().at(i).method) + u' '
                + controller->requests().at(i).path);
        return lines;
    }

    // Registers the archive on the controller before asking for it, so the request can succeed.
    // Calling it twice with the same name fetches the same archive twice.
    TemporaryDownloadFile download(const QString& archive = QStringLiteral("b1.tar.gz"))
    {
        controller->setBackupArchive(archive, bytes);
        // The ending ".tar.gz" has seven characters, so "b1.tar.gz" is requested as "b1"; the
        // adapter adds the ending again.
        return test::valueOf(adapter.downloadBackup(archive.chopped(7)));
    }

    const QByteArray bytes = archiveBytes();
    std::unique_ptr<l10n::AppLocalizations> english = l10n::lookupAppLocalizations(QStringLiteral("en"));
    std::shared_ptr<test::ScriptedFilePicker> picker = std::make_shared<test::ScriptedFilePicker>();
    // Month, minute and second have a single digit, so a name built without zero padding would
    // differ from the expected one.
    std::shared_ptr<foundation::ManualClock> clock
        = std::make_shared<foundation::ManualClock>(QDateTime(QDate(2024, 5, 17), QTime(14, 3, 9)));
    // The callback dereferences the translations when it is called, not now, so they have to
    // outlive each adapter call that shows text.
    infra::RestBackUpConfigurationAdapter adapter { caller, std::make_shared<infra::ApiUtils>(monitor),
        std::make_shared<infra::FileSystemUtil>(), picker,
        [this]() -> const l10n::AppLocalizations& { return *english; }, clock };
    QTemporaryDir saveFolder;
    // Last, so that only what the adapter makes lands in it; downloads are removed with the test.
    const test::OwnTemporaryFolder temporary;
};

TEST_F(BackupAdapterTest, NameIsTheLocalTimeAndTheChecksLookForItsArchive)
{
    const QString name = adapter.generateBackupName();
    EXPECT_EQ(name, QStringLiteral("backup_2024_05_17_14_03_09"));

    // An archive listed under the bare name does not count as created. Only the name with
    // ".tar.gz" turns the status to true.
    controller->setBackupArchive(QStringLiteral("backup_2024_05_17_14_03_09"), bytes);
    EXPECT_FALSE(test::valueOf(adapter.getCreationStatus(name)));
    controller->setBackupArchive(QStringLiteral("backup_2024_05_17_14_03_09.tar.gz"), bytes);
    EXPECT_TRUE(test::valueOf(adapter.getCreationStatus(name)));
}

// Creation is one POST followed by GET checks of the backup list. Each row fixes at which check
// the archive appears, and the number of checks shows when the adapter stopped asking.
TEST_F(BackupAdapterTest, CreationIsCheckedEveryTwoSecondsUntilFoundOrTheSixthCheck)
{
    struct Case
    {
        const char* scenario;
        // Counted from 1; nullopt means the archive is never listed.
        std::optional<int> listedAtCheck;
        bool firstCheckFails;
        bool created;
        // Counts the GET requests only; the POST that starts the creation comes on top.
        qsizetype checks;
    };
    // The fifth check is the last whose answer can give true: listed at 5 succeeds, listed at 6
    // still gives false although six requests go out. In the last row the first GET gets a 500, so
    // the second one finds the archive.
    const Case cases[] = {
        { "found at the first check", 1, false, true, 1 },
        { "found at the third check", 3, false, true, 3 },
        { "found at the fifth check", 5, false, true, 5 },
        { "listed only by the sixth check, whose answer is not looked at", 6, false, false, 6 },
        { "never found", std::nullopt, false, false, 6 },
        { "a refused check counts as not yet created", 1, true, true, 2 },
    };
    // A tenth, not less: the caller's time limit for sending a request shrinks with the checks' pace, and a
    // busy machine that misses it makes the caller try again, which shows as one check too many.
    const foundation::TimeSource::ScopedScale faster(0.1);
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        // Each row gets its own name, from backup_1 to backup_6, so an archive left by an earlier
        // row cannot satisfy a later one.
        const QString name = QStringLiteral("backup_%1").arg(++row);
        // The request list grows over all rows, so each row looks only at what follows this index.
        const qsizetype from = controller->requests().size();
        controller->setBackupListedAtCheck(c.listedAtCheck);
        if (c.firstCheckFails)
            controller->failFirst("GET", QStringLiteral("rest/system/backup"), 500);
        test::LogCapture log;

        EXPECT_EQ(test::valueOf(adapter.createRemoteBackup(name)), c.created);
        // Waits three more check intervals, 0.6 seconds at this scale, so that a surplus check
        // would have arrived before the requests are counted.
        test::spinEventLoop(foundation::TimeSource::scaled(3 * 2s));
        const QStringList seen = requestsSince(from);
        EXPECT_EQ(seen.first(), QStringLiteral("POST rest/system/backup?backupName=") + name);
        EXPECT_EQ(seen.count(QStringLiteral("GET rest/system/backup")), c.checks);
        // The total catches requests of any other kind: found at the third check means three GETs
        // and one POST, so four.
        EXPECT_EQ(seen.size(), c.checks + 1);
        EXPECT_EQ(log.lines.contains(QStringLiteral("Backup Creation Successful")), c.created);
    }
}

TEST_F(BackupAdapterTest, RefusedCreationFailsWithoutChecking)
{
    // Checks would take their pace from the time source once the answer is in: it turns fast when the
    // controller has the request. The request goes out under the bounds of real time; shrunk with the checks'
    // pace, a busy machine ran them out, and the creation failed without the controller ever seeing it.
    std::optional<foundation::TimeSource::ScopedScale> faster;
    // Declared after the scale it guards: it is destroyed first, which cuts the connection before
    // the lambda's reference to the scale becomes invalid.
    const QObject context;
    QObject::connect(controller.get(), &test::SimulatedController::requestReceived, &context,
        [&faster] { faster.emplace(0.02); });
    controller->injectStatus(500);
    const auto outcome = test::runTask(adapter.createRemoteBackup(QStringLiteral("backup_1")));
    EXPECT_EQ(backupErrorOf(outcome.error), BackupError::createBackupFailed);
    // With the scale at 0.02 this is 0.12 seconds, three check intervals, enough for a wrongly
    // started check to show up.
    test::waitOwnTime(foundation::TimeSource::scaled(3 * 2s));
    // The single request is the POST, so the refusal led neither to a check nor to a second try.
    EXPECT_EQ(controller->requests().size(), 1);
}

// The name of the saved file is taken from the controller's header, not from the requested name,
// so it must be reduced to a plain file name before it becomes part of a local path.
TEST_F(BackupAdapterTest, FileNameComesFromTheContentDispositionOrTheDownloadFails)
{
    struct Case
    {
        const char* scenario;
        std::optional<QByteArray> header;
        std::optional<QString> fileName;
    };
    // Everything up to the last slash or backslash is dropped, so "../x" becomes "x". What is left
    // must be usable: ".", "..", an empty name and a name with a blank are refused, as is a header
    // without a name.
    const Case cases[] = {
        { "quoted", QByteArray(R"(attachment; filename="b1.tar.gz")"), QStringLiteral("b1.tar.gz") },
        { "unquoted with more parameters", QByteArray("attachment; filename=b1.tar.gz; size=3"),
            QStringLiteral("b1.tar.gz") },
        { "a folder in front", QByteArray(R"(attachment; filename="/data/backup/b1.tar.gz")"),
            QStringLiteral("b1.tar.gz") },
        { "a Windows folder in front", QByteArray(R"(attachment; filename="C:\backup\b1.tar.gz")"),
            QStringLiteral("b1.tar.gz") },
        { "climbing out", QByteArray(R"(attachment; filename="../x")"), QStringLiteral("x") },
        { "the parent folder", QByteArray(R"(attachment; filename="..")"), std::nullopt },
        { "the folder itself", QByteArray("attachment; filename=."), std::nullopt },
        { "empty", QByteArray(R"(attachment; filename="")"), std::nullopt },
        { "a blank in the name", QByteArray(R"(attachment; filename="b 1.tar.gz")"), std::nullopt },
        { "no filename=", QByteArray("attachment"), std::nullopt },
        { "no header", std::nullopt, std::nullopt },
    };
    controller->setBackupArchive(QStringLiteral("b1.tar.gz"), bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        controller->setBackupContentDisposition(c.header);
        // The request is the same in each row, so only the header decides the outcome.
        const auto outcome = test::runTask(adapter.downloadBackup(QStringLiteral("b1")));
        if (c.fileName) {
            // Ends the test here if there is no value, because the next lines dereference it.
            ASSERT_TRUE(outcome.value);
            EXPECT_EQ(outcome.value->name, *c.fileName);
            // The name must match on disk too, not only in the returned record, since the two
            // could drift apart.
            EXPECT_EQ(QFileInfo(outcome.value->file).fileName(), *c.fileName);
        } else {
            // The controller did answer with the archive, so this is a parsing failure and not a
            // refused response.
            EXPECT_EQ(backupErrorOf(outcome.error), BackupError::downloadResponseParsingFailed);
        }
    }
}

// Downloads the same archive twice, because only a second download of the same name can show that
// each gets a separate folder.
TEST_F(BackupAdapterTest, DownloadLandsWholeInAPrivateFolderOfItsOwn)
{
    const TemporaryDownloadFile first = download();
    const TemporaryDownloadFile second = download();

    EXPECT_EQ(controller->requests().back().path,
        QStringLiteral("rest/system/backup/archive?backupName=b1.tar.gz"));
    EXPECT_EQ(first.name, QStringLiteral("b1.tar.gz"));
    QFile file(first.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    const QFileInfo folder(QFileInfo(first.file).path());
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, which would make equal folders look different.
    EXPECT_EQ(QFileInfo(folder.path()).canonicalFilePath(), QFileInfo(QDir::tempPath()).canonicalFilePath());
    // Qt reports the current user's rights in addition to the owner's. These are masked out, so
    // what remains must be exactly the owner's three rights; a group or other right would fail the
    // comparison.
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_NE(QFileInfo(second.file).path(), folder.filePath());
    QDir(folder.filePath()).removeRecursively();
    QDir(QFileInfo(second.file).path()).removeRecursively();
}

// The two failures are told apart: an archive the controller does not have is a failed response,
// while a body that is lost after the request was accepted is a failed download.
TEST_F(BackupAdapterTest, FailedDownloadsSayWhereTheyFailedAndLeaveNoFile)
{
    controller->setBackupArchive(QStringLiteral("b1.tar.gz"), bytes);

    EXPECT_EQ(backupErrorOf(test::runTask(adapter.downloadBackup(QStringLiteral("none"))).error),
        BackupError::downloadResponseFailed);
    controller->injectFault(test::Fault::dropBody);
    EXPECT_EQ(backupErrorOf(test::runTask(adapter.downloadBackup(QStringLiteral("b1"))).error),
        BackupError::downloadFailed);
    // No entry at all may remain, so the folder created for the download has to go as well as the
    // partial file.
    EXPECT_EQ(temporary.entries(), QStringList());
}

TEST_F(BackupAdapterTest, SavingCopiesTheDownloadWhereTheDialogSays)
{
    const TemporaryDownloadFile downloaded = download();
    const QString target = saveFolder.filePath(QStringLiteral("mine.tar.gz"));

    // The picker has no answer yet, which stands for a dismissed dialog: the result is false
    // without an error, and nothing is written.
    EXPECT_FALSE(test::valueOf(adapter.saveDownload(downloaded)));
    // The dialog gets a title and, as suggested file name, the name of the download.
    EXPECT_EQ(picker->asked, (QStringList { QStringLiteral("Save file"), QStringLiteral("b1.tar.gz") }));
    EXPECT_TRUE(QDir(saveFolder.path()).isEmpty());

    picker->answer = target;
    EXPECT_TRUE(test::valueOf(adapter.saveDownload(downloaded)));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);

    // The parent folders do not exist and saving does not create them, so the copy fails with an
    // error instead of returning false.
    picker->answer = saveFolder.filePath(QStringLiteral("missing/folder/mine.tar.gz"));
    EXPECT_EQ(backupErrorOf(test::runTask(adapter.saveDownload(downloaded)).error), BackupError::saveFailed);
    QDir(QFileInfo(downloaded.file).path()).removeRecursively();
}

// The controller is asked first and the local file goes only after it agreed. The three parts
// follow this order: both succeed, the controller refuses, and the local step fails.
TEST_F(BackupAdapterTest, DeletingRemovesTheArchiveThereAndTheFileHere)
{
    const TemporaryDownloadFile downloaded = download();
    test::LogCapture log;

    EXPECT_TRUE(test::valueOf(adapter.deleteBackup(downloaded)));
    EXPECT_EQ(controller->requests().back().method, "DELETE");
    EXPECT_EQ(controller->requests().back().path,
        QStringLiteral("rest/system/backup/archive?backupName=b1.tar.gz"));
    EXPECT_FALSE(QFile::exists(downloaded.file));
    // The folder was made for this one download, so it is removed together with the file.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(downloaded.file).path()));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("Delete b1.tar.gz successful")));

    // Gone on the controller already: the temporary file stays.
    const TemporaryDownloadFile again = download();
    // The 404 gives false and not an exception, and the user's temporary file survives.
    controller->injectStatus(404);
    EXPECT_FALSE(test::valueOf(adapter.deleteBackup(again)));
    EXPECT_TRUE(QFile::exists(again.file));

    // Removed here by someone else after the controller deleted its archive.
    QFile::remove(again.file);
    EXPECT_EQ(
        backupErrorOf(test::runTask(adapter.deleteBackup(again)).error), BackupError::deleteBackupException);
    EXPECT_EQ(controller->requests().back().method, "DELETE");
    // rmdir removes only an empty folder, which holds here because the file was already removed
    // above.
    QDir().rmdir(QFileInfo(again.file).path());
}

TEST_F(BackupAdapterTest, DeleteCarriesTheNamePercentEncoded)
{
    controller->setBackupArchive(QStringLiteral("b 1&x=2.tar.gz"), bytes);
    // The record is built by hand so that the local path stays simple while the archive name holds
    // characters with a meaning in a query.
    const TemporaryDownloadFile odd { saveFolder.filePath(QStringLiteral("odd")),
        QStringLiteral("b 1&x=2.tar.gz") };
    QFile file(odd.file);
    // Opening for writing creates the file, so the local half of the deletion has something to
    // remove.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_TRUE(test::valueOf(adapter.deleteBackup(odd)));
    // Without encoding, the part after the ampersand would be read as a second parameter x. The
    // blank becomes %20, the ampersand %26 and the equals sign %3D.
    EXPECT_EQ(controller->requests().back().path,
        QStringLiteral("rest/system/backup/archive?backupName=b%201%26x%3D2.tar.gz"));
}

TEST_F(BackupAdapterTest, UploadSendsTheFileUnchanged)
{
    const QString path = saveFolder.filePath(QStringLiteral("restore.tar.gz"));
    // It has to be a real backup, since importing inspects the archive before sending it.
    const QByteArray archive = test::controllerBackup(QStringLiteral("b1"));
    test::writeFile(path, archive);

    EXPECT_TRUE(test::valueOf(adapter.importBackup(path)));
    EXPECT_EQ(controller->uploadedArchive(), archive);
    const test::SimulatedRequest& upload = controller->requests().back();
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.path, QStringLiteral("rest/system/backup/archive"));
    // A length equal to the file size shows that the archive is the whole body, with no form or
    // multipart wrapping around it.
    EXPECT_EQ(upload.headers.value("content-length"), QByteArray::number(archive.size()));

    controller->injectStatus(500);
    // A refusal by the controller gives false, whereas a local file that cannot be read throws a
    // platform error.
    EXPECT_FALSE(test::valueOf(adapter.importBackup(path)));
    EXPECT_THROW(test::runTask(adapter.importBackup(saveFolder.filePath(QStringLiteral("none")))).rethrow(),
        infra::PlatformError);
}

// All names end in ".tar.gz", so the refusal can only come from the content: random bytes, a zip,
// and a tar without the gzip layer.
TEST_F(BackupAdapterTest, OnlyAGzipCompressedTarIsUploaded)
{
    struct Case
    {
        const char* name;
        // nullopt writes the random bytes as they are instead of building an archive.
        std::optional<test::TestArchive> kind;
    };
    const Case cases[] = {
        { "plain.tar.gz", std::nullopt },
        { "zipped.tar.gz", test::TestArchive::zip },
        { "uncompressed.tar.gz", test::TestArchive::tar },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = saveFolder.filePath(QString::fromLatin1(c.name));
        if (c.kind)
            test::writeArchive(path, *c.kind, { { QStringLiteral("config/db.bin"), bytes } });
        else
            test::writeFile(path, bytes);
        const qsizetype before = controller->requests().size();

        EXPECT_EQ(backupErrorOf(test::runTask(adapter.importBackup(path)).error), BackupError::uploadFailed);
        // The count is unchanged, so the content was checked before anything was sent.
        EXPECT_EQ(controller->requests().size(), before);
    }
}

TEST_F(BackupAdapterTest, ImportReadsTheWholeArchiveAndSendsOnlyAWholeOneWithFiles)
{
    using domain::BackupArchiveFault;
    const QByteArray good = test::controllerBackup(QStringLiteral("b1"));
    // Entry paths may come with or without a leading "./"; this archive has the second form and
    // must be accepted like the first.
    const QByteArray plainPaths = test::archiveBytes(test::TestArchive::tarGz,
        { { QStringLiteral("backup.json"), QByteArrayLiteral("{}") },
            { QStringLiteral("configuration.db"), bytes } });
    struct Case
    {
        const char* name;
        QByteArray file;
        // nullopt marks an archive that must be accepted and uploaded.
        std::optional<BackupArchiveFault> fault;
        QString detail;
    };
    // A gzip stream ends with eight bytes of checksum and length, so chopping ten bytes damages
    // only the very end. Reading just the first entries would miss that, which is why the whole
    // archive has to be read before sending.
    const Case cases[] = {
        { "a controller backup", good, std::nullopt, {} },
        { "a controller backup without ./ in front of its paths", plainPaths, std::nullopt, {} },
        { "cut in half", good.first(good.size() / 2), BackupArchiveFault::damaged,
            QStringLiteral("the gzip stream is cut short or damaged") },
        { "last 10 bytes missing", good.chopped(10), BackupArchiveFault::damaged,
            QStringLiteral("the gzip stream is cut short or damaged") },
        { "holding no entry", test::archiveBytes(test::TestArchive::tarGz, {}),
            BackupArchiveFault::notAControllerBackup, QStringLiteral("the archive holds no files") },
        { "empty file", QByteArray(), BackupArchiveFault::emptyFile, QStringLiteral("the file is empty") },
        { "not an archive", bytes, BackupArchiveFault::notAnArchive,
            QStringLiteral("the file is not gzip-compressed") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = saveFolder.filePath(QStringLiteral("restore.tar.gz"));
        test::writeFile(path, c.file);
        const qsizetype before = controller->requests().size();
        test::LogCapture log;

        const test::TaskOutcome<bool> result = test::runTask(adapter.importBackup(path));

        if (c.fault) {
            // The general code is the same for each refusal; the fault tells the reasons apart,
            // and the log line adds the detail in words.
            EXPECT_EQ(backupErrorOf(result.error), BackupError::uploadFailed);
            EXPECT_EQ(archiveFaultOf(result.error), c.fault);
            EXPECT_TRUE(log.lines.contains(QStringLiteral("Backup import refused: ") + c.detail))
                << log.lines.join(u'\n');
            EXPECT_EQ(requestsSince(before), QStringList());
        } else {
            // The value is an optional, so this fails both for a false result and for a task that
            // threw.
            EXPECT_EQ(result.value, true);
            EXPECT_EQ(
                requestsSince(before), QStringList({ QStringLiteral("POST rest/system/backup/archive") }));
            EXPECT_EQ(controller->uploadedArchive(), c.file);
        }
    }
}

} // namespace
