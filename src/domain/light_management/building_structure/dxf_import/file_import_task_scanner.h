#pragma once

#include "domain/light_management/building_structure/dxf_import/import_task.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>
#include <vector>

namespace domain {

using ImportTasks = std::vector<std::shared_ptr<const ImportTask>>;

// Turns picked files and folders into import tasks, one per light plan found, in the order found.
class FileImportTaskScanner
{
public:
    virtual ~FileImportTaskScanner() = default;

    virtual QCoro::Task<ImportTasks> identifyImportTasksFromPaths(QStringList paths) = 0;
};

} // namespace domain
