#include "large_plan_writer.h"

#include "infrastructure/light_management/dxf_import/dxf_building_structure_importer.h"
#include "support/run_task.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr qint64 planBytes = qint64(32) * 1024 * 1024;
constexpr int luminairesPerRoom = 8;

// A field of /proc/self/status in kB.
long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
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

} // namespace

// Parses a generated plan of tens of MB through an import task, as the import does, and reports the
// throughput and the memory the parse needed at its peak. Meanwhile a timer on this (the UI) thread must
// keep firing: the parse runs in a worker.
TEST(DxfImportPerformance, LargePlanParsesInWorkerWithLittleMemory)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("large.dxf"));
    const int rooms = test::writeLargePlan(path, planBytes, luminairesPerRoom);
    const qint64 fileBytes = QFile(path).size();

    infra::DxfBuildingStructureImporter importer(
        infra::DxfParser(), std::make_shared<const foundation::UuidService>());
    const auto found = test::runTask(importer.identifyImportTasksFromPaths({ path }));
    ASSERT_FALSE(found.threw());
    ASSERT_EQ(found.value->size(), 1u);

    QElapsedTimer sinceTick;
    qint64 longestGapMs = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(
        &ticker, &QTimer::timeout, [&] { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });

    resetPeakMemory();
    const long baselineKb = statusKb("VmRSS");
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start();
    const auto parsed = test::runTask(found.value->front()->run(), std::chrono::seconds(120));
    ticker.stop();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    longestGapMs = std::max(longestGapMs, sinceTick.elapsed());
    const long peakKb = statusKb("VmHWM") - baselineKb;

    ASSERT_FALSE(parsed.threw());
    ASSERT_EQ(parsed.value->rooms.size(), rooms);
    qsizetype devices = 0;
    for (const domain::Room& room : parsed.value->rooms)
        devices += static_cast<qsizetype>(room.devicePositions().size());
    EXPECT_EQ(devices, static_cast<qsizetype>(rooms) * (luminairesPerRoom + 1));

    const double megabytes = static_cast<double>(fileBytes) / (1024.0 * 1024.0);
    std::cout << "[ dxf import ] " << megabytes << " MB plan, " << rooms << " rooms, " << devices
              << " devices: " << seconds << " s, " << megabytes / seconds << " MB/s, peak memory "
              << peakKb / 1024.0 << " MB, longest timer gap " << longestGapMs << " ms" << std::endl;

#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers time and memory say little: their allocator serialises threads and its
    // quarantine keeps freed memory. So only the plain build judges the timer and the peak.
    EXPECT_LT(longestGapMs, 50) << "the UI thread stalled while the plan was parsed";
    // The pairs of the entities (three fifths of this plan) stay in memory while the rooms are found; the
    // objects are never stored, and nothing holds the plan's text whole.
    EXPECT_LT(peakKb * 1024, fileBytes * 6 / 10) << "the parse should need well below the plan's size";
#endif
}
