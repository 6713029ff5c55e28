/*
 * Sets up the controller for the scene tests and changes its stored groups, task modules and
 * scenes. The helpers for groups and modules write into the resource store directly and send no
 * request, so the caching clients do not notice. A test that changes something the clients may
 * have read must call forgetCaches before it reads again.
 */
#include "scene_fixture.h"

namespace test {
namespace {

using Json = ResourceStore::Json;

// Groups and task modules list their scenes in the same form, so both setters use it. The id also
// serves as the name.
Json sceneEntry(const QString& id, const Json& memory)
{
    const std::string sceneId = id.toStdString();
    return Json { { "id", sceneId }, { "name", sceneId }, { "url", "rest/devices/scenes/" + sceneId },
        { "sceneMemory", memory } };
}

} // namespace

SceneFixture::SceneFixture()
{
    // Comes before the lookups below, so that Office is found as a dimmable group.
    patchGroup(QStringLiteral("g1"), Json { { "type", "dimmablegroup" } });
    addScene(QStringLiteral("s2"), QStringLiteral("Evening"), Json::array());
    office = find(QStringLiteral("g1"));
    kitchen = find(QStringLiteral("g2"));
}

void SceneFixture::patchGroup(const QString& groupId, const Json& patch)
{
    const QString listPath = QStringLiteral("rest/devices/lights/groups");
    Json list = controller->resources().get(listPath).value();
    for (Json& entry : list.at("groups")) {
        if (entry.at("id") == groupId.toStdString())
            entry.merge_patch(patch);
    }
    controller->resources().set(listPath, list);
    // The group is stored twice, in the list and as a record of its own; both get the same patch
    // so that they agree.
    Json information = controller->resources().get(listPath + u'/' + groupId).value();
    information.merge_patch(patch);
    controller->resources().set(listPath + u'/' + groupId, information);
}

void SceneFixture::setGroupMemories(const QString& groupId, const Json& memories)
{
    Json entries = Json::array();
    for (auto it = memories.begin(); it != memories.end(); ++it)
        entries.push_back(sceneEntry(QString::fromStdString(it.key()), it.value()));
    // The array replaces the old one, so memories not passed in are gone, and an empty object
    // removes them all.
    patchGroup(groupId, Json { { "scenes", entries } });
}

void SceneFixture::setModuleScenes(const QString& moduleId, const Json& memories)
{
    const QString path = QStringLiteral("rest/devices/taskmodules/") + moduleId;
    Json module = controller->resources().get(path).value();
    Json entries = Json::array();
    for (auto it = memories.begin(); it != memories.end(); ++it)
        entries.push_back(sceneEntry(QString::fromStdString(it.key()), it.value()));
    module["scenes"] = entries;
    controller->resources().set(path, module);
}

void SceneFixture::addScene(const QString& id, const QString& name, const Json& tags)
{
    addListed(QStringLiteral("rest/devices/scenes"), "scenes",
        Json { { "id", id.toStdString() }, { "name", name.toStdString() }, { "tags", tags } });
}

void SceneFixture::forgetCaches()
{
    groups->invalidateAll();
    taskModules->invalidateAll();
    sensorGroups->invalidateAll();
    scenes->invalidateAll();
}

} // namespace test
