/*
 * Runs the acceptance protocol from gathering data through writing the PDF to sharing it, and
 * checks the states published on the way. The fixture logs in to a simulated controller and
 * records the fetcher's percentages and the holder's states in one log. Tests start a run, let it
 * finish and compare the two kinds of lines. Taking the log empties it, which separates one run
 * from the next. The cases cover a full run, a cancelled one and failures while gathering or
 * writing.
 */
#include "application/light_management/acceptance_protocol/acceptance_protocol_cubit.h"
#include "infrastructure/platform_adapters/file_share.h"
#include "presentation/acceptance_protocol/acceptance_protocol_pdf_creator.h"
#include "support/controller/acceptance_protocol_fixture.h"
#include "support/light_management/state_log.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using app::AcceptanceProtocolState;
using test::light_management::StateLog;

// The desktop's share sheet as a test sees it: what it was handed.
struct RecordingShareSheet : infra::ShareSheet
{
    QCoro::Task<Result> share(QList<SharedFile> files, QRect origin) override
    {
        for (const SharedFile& file : files)
            shared.append(file.path + u' ' + file.mimeType.value_or(QStringLiteral("none")));
        // Added once per call, whereas the list above grows by one entry per file.
        origins.append(origin);
        co_return Result::success;
    }

    QStringList shared;
    QList<QRect> origins;
};

// Needs the pdftotext tool on the search path. The dash sends the text to standard output, and
// simplified() turns line breaks into single spaces, so a phrase wrapped in the layout is still
// found.
QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-raw"), pdf, QStringLiteral("-") });
    // The failure is recorded without ending the test, so the caller goes on with whatever text
    // was read, possibly none.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        ADD_FAILURE() << "pdftotext failed: " << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Has to match the logged text of the state character for character, since the tests compare whole
// lines.
QString updateLine(int progress, bool done)
{
    return QStringLiteral("report: AcceptanceProtocolUpdateState(progress: %1, done: %2)")
        .arg(progress)
        .arg(done ? QStringLiteral("true") : QStringLiteral("false"));
}

// The report holder over the real data fetcher of a login to the simulated controller, the real PDF creator
// writing into a documents folder of the test, and a share sheet that records what it gets. The holder's
// states go to the log as "report: ..." lines, the fetcher's own percentages as "fetcher: ..." lines.
class AcceptanceProtocolCubitTest : public test::AcceptanceProtocolFixture
{
protected:
    void SetUp() override
    {
        logInAs(test::Persona::wifiSuperuser());
        m_subscription = fetcher->progress().listen(
            [this](int percent) { log.add(QStringLiteral("fetcher: ") + QString::number(percent)); });
        log.watch(QStringLiteral("report"), *cubit);
        test::spinEventLoop();
        // Drops what login and the first state have logged, so that each test begins with an empty
        // log.
        log.take();
    }
    void TearDown() override { cubit->close(); }

    // The work begins with the call itself, before anything waits for the task; the cancel test
    // relies on that.
    QCoro::Task<> start()
    {
        return cubit->startCreatePdf(QStringLiteral("Head office, building B"),
            QStringLiteral("Erika Muster"), QStringLiteral("Max Bauherr"),
            QStringLiteral("Handed over with two spare push-buttons."));
    }
    // Runs the call to its end and lets every listener hear of it.
    void run(QCoro::Task<> call)
    {
        // A run that hangs fails after 60 seconds instead of blocking the suite.
        const auto outcome = test::runTask(std::move(call), std::chrono::seconds(60));
        EXPECT_TRUE(outcome.finished && !outcome.threw());
        test::spinEventLoop(std::chrono::milliseconds(50));
    }
    QStringList reportLines() const { return log.linesStartingWith(QStringLiteral("report: ")); }
    // The fetcher's percentages as the holder should show them: each distinct one once, not done.
    QStringList expectedProgress() const
    {
        QStringList lines;
        for (const QString& line : log.linesStartingWith(QStringLiteral("fetcher: "))) {
            // Everything after the first space is the number: "fetcher: 40" gives 40. Comparing
            // with the last line added drops repeats that follow each other, so 0, 0, 40 becomes
            // 0, 40.
            const QString shown = updateLine(line.section(u' ', 1).toInt(), false);
            if (lines.isEmpty() || lines.constLast() != shown)
                lines.append(shown);
        }
        return lines;
    }
    QStringList writtenReports() const
    {
        return QDir(documents.path()).entryList({ QStringLiteral("*.pdf") }, QDir::Files);
    }

    // The order of these members matters: the holder's initializer below reads the folder's path
    // and the fetcher, so both must be declared before it.
    QTemporaryDir documents;
    std::unique_ptr<l10n::AppLocalizations> catalogue = l10n::lookupAppLocalizations(QStringLiteral("en"));
    std::shared_ptr<infra::RestAcceptanceProtocolDataFetcher> fetcher
        = std::make_shared<infra::RestAcceptanceProtocolDataFetcher>(dependencies);
    std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();
    std::shared_ptr<app::AcceptanceProtocolCubit> cubit
        = std::make_shared<app::AcceptanceProtocolCubit>(fetcher,
            std::make_shared<ui::AcceptanceProtocolPdfCreator>(
                std::make_shared<test::FixedPlatformInfo>(),
                [this]() -> const l10n::AppLocalizations& { return *catalogue; },
                std::make_shared<foundation::ManualClock>(QDateTime(QDate(2025, 2, 3), QTime(9, 5, 40))),
                documents.path()),
            std::make_shared<infra::FileShare>(sheet));
    StateLog log;

private:
    foundation::StreamSubscription m_subscription;
};

TEST_F(AcceptanceProtocolCubitTest, RunShowsEachPercentageThenWritesAndSharesTheReport)
{
    // No file path exists yet, so the sheet must not be called at all. The later check for exactly
    // one origin confirms that this call left none.
    run(cubit->share(QRect(1, 2, 3, 4)));
    EXPECT_EQ(sheet->shared, QStringList()) << "nothing to share before a report was written";

    run(start());
    const QStringList progress = expectedProgress();
    // Stops the test here if too few percentages came, because constFirst() and constLast() need a
    // list that isn't empty.
    ASSERT_GT(progress.size(), 3) << log.lines().join(u'\n');
    EXPECT_EQ(progress.constFirst(), updateLine(0, false));
    EXPECT_EQ(progress.constLast(), updateLine(100, false));
    // 100 appears twice: first not done, when the gathering is complete, and then done, at the end
    // of the run.
    EXPECT_EQ(reportLines(), progress + QStringList { updateLine(100, true) });
    const QString pdf = documents.filePath(QStringLiteral("QuorvaneAcceptanceProtocol.pdf"));
    EXPECT_EQ(cubit->filePath(), pdf);
    const QString text = pdfText(pdf);
    for (const char* header : { "Head office, building B", "Erika Muster", "Max Bauherr",
             "Handed over with two spare push-buttons." })
        EXPECT_TRUE(text.contains(QLatin1String(header))) << header;

    run(cubit->share(QRect(10, 20, 30, 40)));
    EXPECT_EQ(sheet->shared, QStringList { pdf + QStringLiteral(" application/pdf") });
    EXPECT_EQ(sheet->origins, QList<QRect> { QRect(10, 20, 30, 40) });

    log.take();
    // The reset publishes the initial state, so the new run's log starts with that line and then
    // goes back to 0 percent.
    cubit->resetState();
    run(start());
    EXPECT_EQ(reportLines().mid(0, 2),
        (QStringList { "report: AcceptanceProtocolInitialState()", updateLine(0, false) }));
    EXPECT_EQ(reportLines().constLast(), updateLine(100, true)) << "a second report after the first";
}

TEST_F(AcceptanceProtocolCubitTest, CancelWhileGatheringWritesNothing)
{
    auto running = start();
    // Waits for a percentage above 0, so that the cancel lands in the middle of the gathering. The
    // pointer is null while the holder is in another kind of state.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            const auto* update = cubit->state().as<AcceptanceProtocolState::Update>();
            return update && update->progress > 0;
        },
        30000));
    run(cubit->cancel());
    // The cancelled run must also come to its end without throwing.
    run(std::move(running));
    // Leaves time for a late state or a file from the cancelled run to turn up before the checks.
    test::spinEventLoop(std::chrono::milliseconds(200));
    const QStringList lines = reportLines();
    EXPECT_EQ(lines.constFirst(), updateLine(0, false));
    // Cancelling puts the progress back to 0. The line is the same as the first one, although a
    // higher percentage was seen in between.
    EXPECT_EQ(lines.constLast(), updateLine(0, false)) << lines.join(u'\n');
    EXPECT_FALSE(lines.contains(updateLine(100, true)));
    EXPECT_FALSE(lines.contains(updateLine(100, false)));
    EXPECT_EQ(writtenReports(), QStringList());
    EXPECT_EQ(cubit->filePath(), std::nullopt);
}

// A run whose gathering or writing failed ends in the failure state; the holder stays usable.
TEST_F(AcceptanceProtocolCubitTest, FailedRunsEndInTheFailureState)
{
    // Makes one request of the gathering answer with status 500. The next start needs no reset and
    // gets through.
    controller->failFirst("GET", QStringLiteral("rest/devices/controls/sensors/groups"), 500);
    run(start());
    EXPECT_EQ(reportLines().constLast(),
        QStringLiteral("report: AcceptanceProtocolFailureState(error: DomainError.technicalError)"))
        << "the gathering's own error";

    log.take();
    run(start());
    EXPECT_EQ(reportLines().constLast(), updateLine(100, true)) << "the next start works";
    // Kept so that the path can be compared after the failing run.
    const std::optional<QString> written = cubit->filePath();

    // The documents folder is gone and a file stands in its place.
    ASSERT_TRUE(QDir(documents.path()).removeRecursively());
    // Opening for writing creates an ordinary file at the folder's path, so no report can be
    // written below it.
    QFile blocker(documents.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    log.take();
    run(start());
    EXPECT_EQ(reportLines().constLast(),
        QStringLiteral("report: AcceptanceProtocolFailureState(error: DomainError.unknown)"))
        << "a file error";
    EXPECT_EQ(cubit->filePath(), written) << "the last written report";

    // Puts the folder back, which shows that a run after a file error succeeds as well.
    ASSERT_TRUE(QFile::remove(documents.path()));
    ASSERT_TRUE(QDir().mkpath(documents.path()));
    log.take();
    run(start());
    EXPECT_EQ(reportLines().constLast(), updateLine(100, true));
}

} // namespace
