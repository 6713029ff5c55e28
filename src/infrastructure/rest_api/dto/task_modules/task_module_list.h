#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_list_entry.h"

#include <QList>

#include <optional>

namespace dto {

// The answer of "rest/devices/taskmodules": a count and one short entry per module.
struct TaskModuleList
{
    qint64 moduleCount = -1;
    QList<TaskModuleListEntry> modules {};
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "TaskModuleList";
    static auto fields()
    {
        using R = TaskModuleList;
        return std::tuple {
            defaulted("moduleCount", &R::moduleCount),
            defaulted("modules", &R::modules),
            nullable("eventSupport", &R::eventSupport),
        };
    }
};

} // namespace dto
