#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_type.h"

#include <QString>

namespace dto {

// One module in the controller's list of task modules; the module itself is read by its id.
struct TaskModuleListEntry
{
    bool active = false;
    QString id {};
    QString name {};
    TaskModuleType type = TaskModuleType::unknown;
    QString url {};

    static constexpr std::string_view recordName = "TaskModuleListEntry";
    static auto fields()
    {
        using R = TaskModuleListEntry;
        return std::tuple {
            required("active", &R::active),
            required("id", &R::id),
            required("name", &R::name),
            required("type", &R::type),
            required("url", &R::url),
        };
    }
};

} // namespace dto
