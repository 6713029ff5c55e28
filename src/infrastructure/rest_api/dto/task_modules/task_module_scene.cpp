#include "infrastructure/rest_api/dto/task_modules/task_module_scene.h"

#include <algorithm>

namespace dto {

bool namesSceneMemoryKind(const QString& type)
{
    const auto& tags = UnionTable<TaskModuleSceneMemory>::tags;
    return std::any_of(tags.begin() + 1, tags.end(), [&type](std::string_view tag) {
        return type == QLatin1StringView(tag.data(), qsizetype(tag.size()));
    });
}

} // namespace dto
