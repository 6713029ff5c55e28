#include "application/light_management/building_structure/overview_cubit/building_structure_overview_cubit.h"
#include "application/light_management/group_management/floor_plan_details_sheet_cubit.h"
#include "application/quorvane_system/session/data_preloading_cubit.h"
#include "domain/platform/share.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/administration/report_folder.h"
#include "presentation/large_installation/large_installation_screens.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_form_field.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/font_loader.h"
#include "support/controller/last_byte_watch.h"
#include "support/heartbeat.h"
#include "support/request_summary.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <iostream>

namespace {

using namespace std::chrono_literals;

// How often a page's content is looked for: a look walks every widget of the window (thousands once the
// pages of the large installation are open), which must not take the UI thread from the pages measured.
constexpr int checkMs = 20;

// Hands nothing over: the benchmark only writes the report.
class NoShare : public domain::Share
{
public:
    QCoro::Task<bool> shareFiles(QStringList, QRect) override { co_return true; }
};

double msSince(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// One line of the table: how long until the content showed, the requests sent meanwhile and until the
// controller heard nothing more, and the longest pause of the UI thread in that time.
struct Row
{
    explicit Row(std::string what)
        : what(std::move(what))
    {
    }

    std::string what;
    double ms = -1;
    qsizetype requests = 0;
    double longestGapMs = 0;
    double longestOwnGapMs = 0;
    std::string note;
};

class LargeInstallationBenchmark : public test::LargeInstallationScreens
{
protected:
    void SetUp() override
    {
        LargeInstallationScreens::SetUp();
        test::writeReportsInto(registry, dir.filePath(QStringLiteral("documents")));
        registry.unregister<domain::Share>();
        registry.registerFactory<domain::Share>([] { return std::make_shared<NoShare>(); });
    }

    // An action under way: the controller's request log and the UI thread's pauses are watched from its
    // start.
    struct Started
    {
        qsizetype mark = 0;
        QElapsedTimer clock;
    };
    Started start()
    {
        Started started;
        started.mark = controllerMark();
        heartbeat.reset();
        started.clock.start();
        return started;
    }
    // Runs the event loop until `done` holds (checked every checkMs) and the controller has heard nothing
    // more: the row's time from the start to `done` (-1: not within `limit`), the requests since the start
    // and the longest pause of the UI thread (without the time of the checks themselves).
    void finish(Row& row, const Started& started, const std::function<bool()>& done,
        std::chrono::milliseconds limit = 60s)
    {
        const auto shown = [&] { return heartbeat.excluding(done); };
        double at = shown() ? msSince(started.clock) : -1;
        QTimer check;
        check.setTimerType(Qt::PreciseTimer);
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (at < 0 && shown())
                at = msSince(started.clock);
        });
        check.start(checkMs);
        while (at < 0 && started.clock.elapsed() < limit.count())
            runEventLoop(1ms);
        check.stop();
        row.ms = at;
        untilQuiet();
        row.requests = controllerRequestsSince(started.mark).size();
        row.longestGapMs = heartbeat.longestWallMs();
        row.longestOwnGapMs = heartbeat.longestOwnMs();
    }
    // Runs the event loop as the application's own does, woken by each event: QTest::qWait sleeps up to 10 ms
    // at a time, so the work of events that arrive meanwhile would fall between the same two heartbeat ticks.
    static void runEventLoop(std::chrono::milliseconds span)
    {
        test::spinEventLoop(span);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Until the controller heard nothing for half a second (at most 30 s).
    void untilQuiet()
    {
        for (int waited = 0; waited < 60; ++waited) {
            const qsizetype mark = controllerMark();
            runEventLoop(500ms);
            if (controllerMark() == mark)
                return;
        }
    }

    bool preloaded() const
    {
        auto* gate = root().findChild<QWidget*>(QStringLiteral("DataPreloadingCheck"));
        return gate && ui::HolderProvider::read<app::DataPreloadingCubit>(*gate)->state();
    }

    // From the whole-configuration answer's last byte to the completed load (the dashboard's preload gate
    // says when), with the requests sent after the answer.
    Row loginLoad()
    {
        Row row("login: whole configuration's last byte to completed load");
        std::optional<Started> answered;
        const test::LastByteWatch lastByte([&] { answered = start(); });
        // The run starts with the application's window on the screen, in its own font, as the application
        // starts: loading fonts and building the window are not pauses of a UI.
        ui::loadInterFont();
        pinControllerCertificate();
        startApplication();
        heartbeat.start();
        m_runClock.start();
        logInOnStartedApplication();
        if (!waitUntil([&] { return answered.has_value(); }, 120s)) {
            row.note = "no whole-configuration answer";
            return row;
        }
        double loadedAt = -1;
        qsizetype loadedMark = 0;
        QTimer check;
        check.setTimerType(Qt::PreciseTimer);
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (loadedAt < 0 && heartbeat.excluding([this] { return preloaded(); })) {
                loadedAt = msSince(answered->clock);
                loadedMark = controllerMark();
                row.longestGapMs = heartbeat.longestWallMs();
                row.longestOwnGapMs = heartbeat.longestOwnMs();
                m_loaded = start();
            }
        });
        check.start(checkMs);
        while (loadedAt < 0 && answered->clock.elapsed() < std::chrono::milliseconds(120s).count())
            runEventLoop(1ms);
        check.stop();
        row.ms = loadedAt;
        const QStringList after = controllerRequestsSince(answered->mark).mid(0, loadedMark - answered->mark);
        row.requests = after.size();
        for (const auto& [request, count] : test::summarised(after))
            m_loginRequests.push_back(std::to_string(count) + " x " + request.toStdString());
        return row;
    }

    // From the completed load to the dashboard's first scene tile (in its list form and in its floor-plan
    // form): the gates behind the preload open (the migration check waits for its answer) and the dashboard's
    // content is built.
    Row dashboardAfterLogin()
    {
        Row row("dashboard after login: first build");
        if (!m_loaded) {
            row.note = "no completed load";
            return row;
        }
        finish(row, *m_loaded, [this] {
            auto* tile = find(QStringLiteral("DashboardSceneTile_0"));
            return tile && tile->isVisible() && dashboardShown();
        });
        return row;
    }

    void whileLocating(const std::function<void()>& look) override { heartbeat.excluding(look); }

    // Opens the page, and what it cost.
    Row measure(const Page& page)
    {
        page.prepare();
        untilQuiet();
        Row row(page.name);
        const Started started = start();
        page.open();
        const std::chrono::milliseconds limit = 180s;
        finish(row, started, page.shown, limit);
        return row;
    }

    // A rectangle drawn with the mouse over every position of the floor the group's plan shows; done when the
    // release has been handled (the plan selects within it).
    Row floorRectangle()
    {
        Row row("group plan: rectangle over the full floor");
        ui::FloorPlanRenderer* renderer = groupPlan() ? groupPlan()->renderer() : nullptr;
        if (!hasRooms(renderer)) {
            row.note = "no plan";
            return row;
        }
        const app::FloorPlanRendererState& state = renderer->cubit()->state();
        QRectF covered;
        qsizetype positions = 0;
        const QPointF centre(renderer->width() / 2.0, renderer->height() / 2.0);
        for (const app::FloorPlanRoom& room : state.rooms) {
            for (const app::FloorPlanDevicePosition& position : room.devicePositions) {
                covered = covered.united(
                    QRectF(centre + state.toScreen(room.offset + position.position), QSizeF(1, 1)));
                ++positions;
            }
        }
        const double reach = app::FloorPlanRendererState::glyphSize * state.scale / 2 + 10;
        const QRect drawn = covered.adjusted(-reach, -reach, reach, reach).toRect() & renderer->rect();
        const auto sheet = ui::HolderProvider::read<app::FloorPlanDetailsSheetCubit>(*groupPlan());
        const app::FloorPlanDetailsSheetState before = sheet->state();
        const Started started = start();
        QTest::mousePress(renderer, Qt::LeftButton, {}, drawn.topLeft());
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(renderer, drawn.topLeft() + (drawn.bottomRight() - drawn.topLeft()) * step / 10);
        QTest::mouseRelease(renderer, Qt::LeftButton, {}, drawn.bottomRight());
        finish(row, started, [] { return true; });
        row.note = std::to_string(positions) + " positions on the plan; the sheet "
            + (sheet->state() == before ? "did not change" : "changed");
        return row;
    }

    // The building renamed through the structure tree's holder, until the write and its read-back are done.
    Row renameBuilding()
    {
        Row row("rename of the large building");
        auto* page = find(QStringLiteral("StructureOverviewPage"));
        if (!page) {
            row.note = "no structure tree";
            return row;
        }
        const auto overview = ui::HolderProvider::read<app::BuildingStructureOverviewCubit>(*page);
        const auto done = std::make_shared<bool>(false);
        const Started started = start();
        foundation::fireAndForget(
            markDone(overview->renameBuilding(building, QStringLiteral("Large office 2")), done));
        finish(row, started, [&] { return *done; });
        return row;
    }

    // Create on the filled-in page, until its dialog says the report is complete.
    Row acceptanceReport()
    {
        Row row("acceptance report: PDF of the installation");
        for (const char* key : { "AcceptanceProtocolReferenceNumber", "AcceptanceProtocolEngineerName",
                 "AcceptanceProtocolAccepterName" }) {
            auto* field = find<ui::OmTextInputFormField>(QString::fromLatin1(key));
            if (!field) {
                row.note = "no form";
                return row;
            }
            field->editor()->setFocus();
            QTest::keyClicks(field->editor(), QStringLiteral("Benchmark"));
        }
        const auto progress = [this] {
            auto* label = find<ui::OmLabel>(QStringLiteral("AcceptanceProtocolDialogProgressText"));
            return label ? label->text() : QString();
        };
        const Started started = start();
        QTest::mouseClick(
            find<ui::OmButton>(QStringLiteral("AcceptanceProtocolCreateButton")), Qt::LeftButton);
        const std::chrono::milliseconds limit = 300s;
        finish(
            row, started, [&] { return progress() == QStringLiteral("Completed"); }, limit);
        if (row.ms < 0)
            row.note = "not completed: " + progress().toStdString();
        return row;
    }

    // Everything since the login started, with what the user did between the rows (filters, taps, returns).
    Row wholeRun()
    {
        Row row("the whole run, with the steps between the rows");
        row.ms = msSince(m_runClock);
        row.requests = controllerMark();
        row.longestGapMs = heartbeat.longestInRunWallMs();
        row.longestOwnGapMs = heartbeat.longestInRunOwnMs();
        return row;
    }

    static void print(const std::vector<Row>& rows)
    {
        std::printf("\n| %-62s | %10s | %8s | %12s | %12s | %s\n", "what", "ms", "requests", "UI gap ms",
            "own gap ms", "note");
        for (const Row& row : rows) {
            std::printf("| %-62s | %10.1f | %8lld | %12.1f | %12.1f | %s\n", row.what.c_str(), row.ms,
                static_cast<long long>(row.requests), row.longestGapMs, row.longestOwnGapMs,
                row.note.c_str());
        }
        std::fflush(stdout);
    }

    static inline const QString building = QStringLiteral("b1");
    test::Heartbeat heartbeat;
    std::vector<std::string> m_loginRequests;
    std::optional<Started> m_loaded;
    QElapsedTimer m_runClock;
};

// The large installation through the real holders and pages: the login's load, then each main page opened
// as a user walks through them, a rectangle over a full floor of the group plan, a rename of the building
// and the acceptance report's PDF. Not a timed test: it prints its table (a time of -1: never done).
TEST_F(LargeInstallationBenchmark, LoginAndMainPages)
{
    std::vector<Row> rows { loginLoad(), dashboardAfterLogin() };
    std::cout << "[ benchmark ] requests after the whole-configuration answer:" << std::endl;
    for (const std::string& line : m_loginRequests)
        std::cout << "    " << line << std::endl;
    for (const Page& page : pages()) {
        rows.push_back(measure(page));
        if (std::string(page.name) == "group details with plan")
            rows.push_back(floorRectangle());
        if (std::string(page.name) == "structure tree")
            rows.push_back(renameBuilding());
        if (std::string(page.name) == "acceptance report")
            rows.push_back(acceptanceReport());
    }
    heartbeat.stop();
    rows.push_back(wholeRun());
    print(rows);
    for (const Row& row : rows)
        EXPECT_GE(row.ms, 0) << row.what << " never completed";
}

} // namespace
