#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_scene_memory.h"

#include <QList>
#include <QString>

namespace dto {

// One scene as a task module sees it, with the module's own settings for it.
struct TaskModuleScene
{
    QString id {};
    QString name {};
    QString url {};
    TaskModuleSceneMemory sceneMemory {};

    static constexpr std::string_view recordName = "TaskModuleScene";
    static auto fields()
    {
        using R = TaskModuleScene;
        return std::tuple {
            required("id", &R::id),
            required("name", &R::name),
            required("url", &R::url),
            required("sceneMemory", &R::sceneMemory),
        };
    }
};

// True when type names one of the memory kinds (not the plain memory's unknown texts).
bool namesSceneMemoryKind(const QString& type);

// A scene of a module of one kind: read as any scene first, then its memory read again as the kind's
// own memory, whatever "type" the memory says. Both reads must succeed. A memory that named another
// kind says its own kind from then on: written back with the other kind's text it would carry only
// this kind's keys and could not be read again.
template <typename Memory> struct TaskModuleSceneOfKindCodec : Codec<TaskModuleScene>
{
    static TaskModuleScene read(const Json& value, const ReadPath& at)
    {
        TaskModuleScene scene = Codec<TaskModuleScene>::read(value, at);
        Memory memory = Codec<Memory>::read(value.at("sceneMemory"), at.child("sceneMemory"));
        if (namesSceneMemoryKind(memory.type))
            memory.type = Memory {}.type;
        scene.sceneMemory = memory;
        return scene;
    }
};

// The "scenes" list of a module whose scene memories are all of kind Memory.
template <typename Memory>
using TaskModuleScenesCodec = ListCodec<TaskModuleScene, TaskModuleSceneOfKindCodec<Memory>>;

} // namespace dto
