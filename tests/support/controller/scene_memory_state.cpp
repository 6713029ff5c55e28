#include "support/controller/scene_memory_state.h"

namespace test {
namespace {

using Json = ResourceStore::Json;

SimulatedReply sceneMemoryStatus(int code)
{
    return { code, {} };
}

bool isSceneMemoryWrite(const Json& body)
{
    return body.is_object() && body.size() == 1 && body.contains("scene") && body.at("scene").is_object()
        && body.at("scene").contains("id") && body.at("scene").contains("sceneMemory");
}

SimulatedReply putSceneMemory(ResourceStore& store, const SimulatedRequest& request)
{
    auto owner = store.get(request.path);
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!owner)
        return sceneMemoryStatus(404);
    if (!isSceneMemoryWrite(body)) {
        store.merge(request.path, body);
        return sceneMemoryStatus(200);
    }
    const Json& scene = body.at("scene");
    if (!owner->contains("scenes"))
        return sceneMemoryStatus(404);
    for (Json& entry : owner->at("scenes")) {
        if (entry.value("id", "") == scene.at("id")) {
            if (request.path.startsWith(u"rest/devices/taskmodules/"))
                entry["sceneMemory"].merge_patch(scene.at("sceneMemory"));
            else
                entry["sceneMemory"] = scene.at("sceneMemory");
            store.set(request.path, *owner);
            return sceneMemoryStatus(200);
        }
    }
    return sceneMemoryStatus(404);
}

} // namespace

void installSceneMemoryState(SimulatedController& controller)
{
    ResourceStore* store = &controller.resources();
    controller.route("PUT", QStringLiteral("rest/devices/(taskmodules|lights/groups)/[^/?]+"),
        [store](const SimulatedRequest& request) { return putSceneMemory(*store, request); });
}

} // namespace test
