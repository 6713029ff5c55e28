#pragma once

#include "application/light_management/building_structure/import/building_structure_file_import_state.h"
#include "foundation/containers/cancelable_operation.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class FilePicker;
} // namespace domain

namespace app {

// The first half of a light-plan import: the user picks files, the plans among them are found (also in zip
// and tar archives) and the chosen one is read into a one-floor building. A new pick or import gives up
// what still runs; a given-up search or read publishes nothing.
class BuildingStructureFileImportCubit : public foundation::Cubit<BuildingStructureFileImportState>
{
public:
    BuildingStructureFileImportCubit(std::shared_ptr<domain::FileImportTaskScanner> scanner,
        std::shared_ptr<domain::FilePicker> filePicker);

    // Nothing picked: nothing changes. One plan found is read at once; several are offered as a choice.
    QCoro::Task<> pickFiles();
    QCoro::Task<> import(std::shared_ptr<const domain::ImportTask> task);
    // Gives up the search and the read and returns to `initial`.
    QCoro::Task<> cancel();
    // Also gives up what runs: its result would have no one to go to.
    void close() override;

private:
    using Scan = foundation::CancelableOperation<domain::ImportTasks>;
    using Read = foundation::CancelableOperation<domain::ImportResult>;

    void cancelRunning();

    std::shared_ptr<domain::FileImportTaskScanner> m_scanner;
    std::shared_ptr<domain::FilePicker> m_filePicker;
    std::shared_ptr<Scan> m_scan;
    std::shared_ptr<Read> m_read;
};

} // namespace app
