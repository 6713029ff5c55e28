#include "support/dxf/large_plan_writer.h"

#include "infrastructure/light_management/dxf_import/dxf_building_structure_importer.h"
#include "support/own_time_clock.h"
#include "support/run_task.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace {

constexpr qint64 planBytes = qint64(32) * 1024 * 1024;
constexpr int luminairesPerRoom = 8;
constexpr int denseRooms = 20000;

// A field of a process's status in kB; -1 once the process is gone.
long statusKb(const std::string& field, const std::string& process = "self")
{
    std::ifstream status("/proc/" + process + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// Lets the peak resident size (VmHWM) start again from the current size.
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Waits for a started process and returns its peak resident size in kB, read from its own status while
// it runs: the children's figure of getrusage would also count the pages it shared with this process
// between fork and exec.
long waitForPeakKb(QProcess& process, std::chrono::milliseconds timeout)
{
    const std::string id = std::to_string(process.processId());
    QElapsedTimer clock;
    clock.start();
    long peakKb = 0;
    while (!process.waitForFinished(2) && clock.elapsed() < timeout.count())
        peakKb = std::max(peakKb, statusKb("VmHWM", id));
    return peakKb;
}

double megabytesOf(qint64 bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

struct ImportFigures
{
    std::size_t rooms = 0;
    qsizetype devices = 0;
    double seconds = 0;
    long peakKb = 0;
    double longestGapMs = 0;
};

// Runs the plan's import task, as the import does, while a timer on this (the UI) thread ticks; measures
// the time, the peak memory the task added and the longest pause between two ticks. A pause counts the
// time this thread ran or was blocked, not the time it waited for a processor that other programs held.
ImportFigures importWhileTicking(const QString& path)
{
    infra::DxfBuildingStructureImporter importer(
        infra::DxfParser(), std::make_shared<const foundation::UuidService>());
    const auto found = test::runTask(importer.identifyImportTasksFromPaths({ path }));
    EXPECT_FALSE(found.threw());
    if (found.threw() || found.value->size() != 1u) {
        ADD_FAILURE() << "the plan gave no single import task";
        return {};
    }

    test::OwnTimeClock sinceTick;
    ImportFigures figures;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout,
        [&] { figures.longestGapMs = std::max(figures.longestGapMs, sinceTick.restartMs()); });

    resetPeakMemory();
    const long baselineKb = statusKb("VmRSS");
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start();
    const auto parsed = test::runTask(found.value->front()->run(), std::chrono::seconds(120));
    ticker.stop();
    figures.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    figures.longestGapMs = std::max(figures.longestGapMs, sinceTick.elapsedMs());
    figures.peakKb = statusKb("VmHWM") - baselineKb;

    EXPECT_FALSE(parsed.threw());
    if (parsed.threw())
        return figures;
    figures.rooms = static_cast<std::size_t>(parsed.value->rooms.size());
    for (const domain::Room& room : parsed.value->rooms)
        figures.devices += static_cast<qsizetype>(room.devicePositions().size());
    return figures;
}

void print(const char* plan, qint64 fileBytes, const ImportFigures& figures)
{
    const double megabytes = megabytesOf(fileBytes);
    std::cout << "[ dxf import ] " << plan << ": " << megabytes << " MB, " << figures.rooms << " rooms, "
              << figures.devices << " devices: " << figures.seconds << " s, " << megabytes / figures.seconds
              << " MB/s, peak memory " << figures.peakKb / 1024.0 << " MB, longest timer gap "
              << figures.longestGapMs << " ms" << std::endl;
}

} // namespace

// The gap checks below rest on this clock: sleeping and working must both count in full, or a stalled UI
// thread would pass unseen. The kernel's run-queue accounting is not exact to the millisecond on a busy
// machine (28.6 ms of 30 ms of work was seen), hence the slack: a clock that missed either would show ~0.
TEST(DxfImportPerformance, OwnTimeCountsWorkAndSleep)
{
    test::OwnTimeClock clock;
    clock.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_GE(clock.restartMs(), 25.0);
    const auto processorMs = [] {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    const double busyFrom = processorMs();
    while (processorMs() - busyFrom < 30) { }
    EXPECT_GE(clock.elapsedMs(), 25.0);
}

// Parses a generated plan of tens of MB, mostly architecture with a light plan in it, and reports the
// throughput and the memory the parse needed at its peak. Meanwhile a timer on this (the UI) thread must
// keep firing: the parse runs in a worker.
TEST(DxfImportPerformance, LargePlanParsesInWorkerWithLittleMemory)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("large.dxf"));
    const int rooms = test::writeLargePlan(path, planBytes, luminairesPerRoom);
    const qint64 fileBytes = QFile(path).size();

    const ImportFigures figures = importWhileTicking(path);
    print("architecture plan", fileBytes, figures);
    EXPECT_EQ(figures.rooms, static_cast<std::size_t>(rooms));
    EXPECT_EQ(figures.devices, static_cast<qsizetype>(rooms) * (luminairesPerRoom + 1));

#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers time and memory say little: their allocator serialises threads and its
    // quarantine keeps freed memory. So only the plain build judges the timer and the peak.
    EXPECT_LT(figures.longestGapMs, 50) << "the UI thread stalled while the plan was parsed";
    // The pairs of the entities (three fifths of this plan) stay in memory while the rooms are found; the
    // objects are never stored, and nothing holds the plan's text whole.
    EXPECT_LT(figures.peakKb * 1024, fileBytes * 6 / 10)
        << "the parse should need well below the plan's size";
#endif
}

// A plan of nothing but rooms, each with its name insert and nine devices: the join of rooms, names and
// devices and the building of the domain rooms dominate here. The command-line tool reads the same plan.
TEST(DxfImportPerformance, RoomDensePlan)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("rooms.dxf"));
    test::writeRoomDensePlan(path, denseRooms);
    const qint64 fileBytes = QFile(path).size();

    const ImportFigures figures = importWhileTicking(path);
    print("room-dense plan", fileBytes, figures);
    EXPECT_EQ(figures.rooms, static_cast<std::size_t>(denseRooms));
    EXPECT_EQ(figures.devices, static_cast<qsizetype>(denseRooms) * (luminairesPerRoom + 1));
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(figures.longestGapMs, 50) << "the UI thread stalled while the plan was parsed";
#endif

    QProcess tool;
    tool.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    tool.start(QStringLiteral(DXF_IMPORT_TOOL), { path });
    ASSERT_TRUE(tool.waitForStarted());
    const long toolPeakKb = waitForPeakKb(tool, std::chrono::minutes(2));
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    ASSERT_EQ(tool.state(), QProcess::NotRunning);
    EXPECT_EQ(tool.exitCode(), 0);
    std::cout << "[ dxf import ] quorvane-dxf-import on the room-dense plan: " << seconds
              << " s, peak memory " << static_cast<double>(toolPeakKb) / 1024.0 << " MB" << std::endl;
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(toolPeakKb * 1024, fileBytes) << "the tool should need less memory than the plan's size";
#endif
}
