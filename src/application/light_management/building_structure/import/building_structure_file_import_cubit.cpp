/*
 * Runs the picking, searching and reading steps of a light-plan import and publishes each step as
 * a state. pickFiles passes the picked paths to the scanner and goes straight on to import when a
 * single plan is found; otherwise it offers a choice or reports that there is none. import reads
 * one task and turns the result into a building with successOf. The running operations sit in
 * m_scan and m_read, which cancelRunning empties before new work, on cancel and on close. After
 * each wait the coroutines check that the cubit still exists before they touch it.
 */
#include "application/light_management/building_structure/import/building_structure_file_import_cubit.h"

#include "application/light_management/building_structure/import/imported_building.h"
#include "domain/platform/file_picker.h"
#include "foundation/async/exception_text.h"
#include "misc/logger.h"

#include <QPointer>

#include <stop_token>

namespace app {
namespace {

void logFailure(const QString& what, const std::exception_ptr& error)
{
    foundation::log(what + foundation::exceptionText(error), foundation::LogLevel::warning);
}

// Pairs the raw result with the building made from it. A plan without rooms still counts as read
// and only gains a warning.
BuildingStructureFileImportState::Success successOf(const domain::ImportResult& result)
{
    domain::Building building = ImportedBuilding::fromResult(result);
    foundation::OrderedSet<ImportWarning> warnings;
    // constFirst needs a floor to be there; ImportedBuilding::fromResult builds exactly one, even
    // when the plan has no rooms.
    if (building.floors().constFirst().rooms().isEmpty())
        warnings.insert(ImportWarning::noRoomsFound);
    return { result, std::move(building), std::move(warnings) };
}

} // namespace

BuildingStructureFileImportCubit::BuildingStructureFileImportCubit(
    std::shared_ptr<domain::FileImportTaskScanner> scanner, std::shared_ptr<domain::FilePicker> filePicker)
    : Cubit(BuildingStructureFileImportState(BuildingStructureFileImportState::Initial {}))
    , m_scanner(std::move(scanner))
    , m_filePicker(std::move(filePicker))
{
}

QCoro::Task<> BuildingStructureFileImportCubit::pickFiles()
{
    QPointer self(this);
    auto picking = m_filePicker->openFiles();
    const QStringList paths = co_await std::move(picking);
    // This check comes before cancelRunning, so closing the picker without a choice leaves a
    // running search or read alone.
    if (!self || paths.isEmpty())
        co_return;
    cancelRunning();
    emit(BuildingStructureFileImportState(BuildingStructureFileImportState::Loading {}));
    auto scan = std::make_shared<Scan>(Scan::fromTask(m_scanner->identifyImportTasksFromPaths(paths)));
    // The local pointer keeps the operation alive and serves below to tell whether m_scan still
    // refers to this search.
    m_scan = scan;
    auto scanning = foundation::attempt(scan->valueOrCancellation());
    const foundation::Attempt<std::optional<domain::ImportTasks>> found = co_await std::move(scanning);
    if (!self)
        co_return;
    if (found.failed()) {
        logFailure(QStringLiteral("Searching the picked files for light plans failed: "), found.error);
        emit(BuildingStructureFileImportState(BuildingStructureFileImportState::GeneralError {}));
    } else if (const std::optional<domain::ImportTasks>& tasks = *found.value; !tasks) {
        // Given up: whoever gave it up decides what is shown.
    } else if (tasks->size() == 1) {
        // import calls cancelRunning itself, which clears m_scan, and it publishes all further
        // states.
        auto reading = import(tasks->front());
        co_await std::move(reading);
    } else if (tasks->empty()) {
        emit(BuildingStructureFileImportState(BuildingStructureFileImportState::NoFilesFound {}));
    } else {
        emit(BuildingStructureFileImportState(BuildingStructureFileImportState::Choice { *tasks }));
    }
    // A newer pick may have stored its own search during the waits, and that one must stay
    // cancelable. The cubit itself may also have gone while import ran.
    if (self && m_scan == scan)
        m_scan.reset();
}

QCoro::Task<> BuildingStructureFileImportCubit::import(std::shared_ptr<const domain::ImportTask> task)
{
    cancelRunning();
    emit(BuildingStructureFileImportState(BuildingStructureFileImportState::Reading {}));
    QPointer self(this);
    // Giving the read up also stops its worker.
    std::stop_source stop;
    // Copies of a stop_source share one stop state, so the request made on the lambda's copy
    // reaches the token passed to run.
    auto read = std::make_shared<Read>(
        Read::fromTask(task->run(stop.get_token()), [stop]() mutable { stop.request_stop(); }));
    m_read = read;
    auto reading = foundation::attempt(read->valueOrCancellation());
    const foundation::Attempt<std::optional<domain::ImportResult>> outcome = co_await std::move(reading);
    if (!self)
        co_return;
    // Only this read's own entry is cleared; a later import may have put its own there.
    if (m_read == read)
        m_read.reset();
    if (outcome.failed()) {
        logFailure(QStringLiteral("Reading the light plan %1 failed: ").arg(task->name), outcome.error);
        emit(BuildingStructureFileImportState(BuildingStructureFileImportState::FileNotReadable {}));
        co_return;
    }
    // No value means the read was given up, so the state set by whoever did that stays.
    if (!*outcome.value)
        co_return;
    // Without this catch, an exception while making the building would leave the state at Reading.
    try {
        emit(BuildingStructureFileImportState(successOf(**outcome.value)));
    } catch (...) {
        logFailure(QStringLiteral("Building the imported structure of %1 failed: ").arg(task->name),
            std::current_exception());
        emit(BuildingStructureFileImportState(BuildingStructureFileImportState::FileNotReadable {}));
    }
}

QCoro::Task<> BuildingStructureFileImportCubit::cancel()
{
    cancelRunning();
    emit(BuildingStructureFileImportState(BuildingStructureFileImportState::Initial {}));
    co_return;
}

void BuildingStructureFileImportCubit::close()
{
    cancelRunning();
    Cubit::close();
}

void BuildingStructureFileImportCubit::cancelRunning()
{
    // The field is emptied before cancel is called, so a coroutine that resumes from it no longer
    // finds its own operation there and leaves the field alone.
    if (const std::shared_ptr<Scan> scan = std::exchange(m_scan, nullptr))
        scan->cancel();
    if (const std::shared_ptr<Read> read = std::exchange(m_read, nullptr))
        read->cancel();
}

} // namespace app
