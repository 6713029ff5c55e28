#pragma once

#include "infrastructure/rest_api/dto/task_modules/task_module.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_list_entry.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <memory>

namespace infra {

using TaskModuleEntryFilter = std::function<bool(const dto::TaskModuleListEntry&)>;

// Reads the list entries that `take` accepts, one after another in list order, and keeps the modules that
// turn out to be of kind M.
template <typename M>
QCoro::Task<QList<M>> selectTaskModules(std::shared_ptr<ITaskModuleRestApi> taskModules,
    QList<dto::TaskModuleListEntry> entries, TaskModuleEntryFilter take)
{
    QList<M> selected;
    for (const dto::TaskModuleListEntry& entry : entries) {
        if (!take(entry))
            continue;
        auto read = taskModules->getTaskModule(entry.id);
        const dto::TaskModule module = co_await std::move(read);
        if (const M* wanted = std::get_if<M>(&module))
            selected.append(*wanted);
    }
    co_return selected;
}

// Whether `module` has `targetId` among its links.
template <typename M> bool linksTo(const M& module, const QString& targetId)
{
    for (const dto::Link& link : module.links) {
        if (link.id == targetId)
            return true;
    }
    return false;
}

} // namespace infra
