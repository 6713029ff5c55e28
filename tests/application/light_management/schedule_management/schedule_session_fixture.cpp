/*
 * Prepares a logged-in session with three known schedules and gives tests short ways to read them.
 * A compact JSON table is expanded into full controller modules, which replace the scene
 * sequencers in the controller's resource store. SetUp must do this before it reloads the
 * repository, as the reload is what brings the new modules into it. Afterwards held reads the
 * repository's view and storedModule the controller's, so tests can compare the two.
 */
#include "schedule_session_fixture.h"

#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/light_management/schedule/schedule_repository.h"
#include "support/run_task.h"

#include <algorithm>

namespace test::light_management {
namespace {

using Json = ResourceStore::Json;

constexpr const char* modulesPath = "rest/devices/taskmodules";

// Each event needs one pair of scene id and name at the same position, so a scene is repeated for
// every event that calls it. An event without "dayOfWeek" applies to every day.
constexpr const char* scheduleModules = R"({
"1": {"name": "Early", "events": [
    {"minute": {"value": "5"}, "hour": {"value": "7"}, "dayOfWeek": {"value": "1"}},
    {"minute": {"value": "5"}, "hour": {"value": "7"}, "dayOfWeek": {"value": "2"}},
    {"sunSet": {"max": {"hour": 21, "minute": 0}, "min": {"hour": 16, "minute": 0}, "offset": 15}}],
  "scenes": [["sc1", "Morning"], ["sc1", "Morning"], ["sc2", "Evening"]]},
"2": {"name": "Late", "events": [], "scenes": []},
"10": {"name": "Night", "events": [
    {"sunRise": {"max": {"hour": 8, "minute": 0}, "min": {"hour": 6, "minute": 0}, "offset": 0},
     "dayOfWeek": {"value": "1"}}],
  "scenes": [["sc3", "Cleaning"]]}
})";

// Expands one table row into a complete module; the scene list and its count are derived from the
// row so that they agree.
Json sceneSequencer(const std::string& id, const Json& description)
{
    Json sequence = Json::array();
    for (const Json& scene : description.at("scenes")) {
        const std::string sceneId = scene.at(0).get<std::string>();
        // The size is read before the element is added, so the indexes run 0, 1, 2.
        sequence.push_back({ { "index", sequence.size() }, { "id", sceneId }, { "name", scene.at(1) },
            { "url", "rest/devices/scenes/" + sceneId } });
    }
    return Json { { "active", false }, { "id", id }, { "name", description.at("name") },
        { "type", "scenesequencer" }, { "url", std::string(modulesPath) + "/" + id }, { "isLinkable", false },
        { "sceneSequenceCount", sequence.size() }, { "callSceneOnStart", false },
        { "ignoreSelfSceneCall", false }, { "sceneCallCategories", Json::array() }, { "sceneCount", 0 },
        { "generalParameters",
            { { "eventing", { { "relative", false }, { "events", description.at("events") } } } } },
        { "sceneSequence", sequence } };
}

// Replaces the installation's scene sequencers by the fixture's schedules.
void installSchedules(ResourceStore& store)
{
    // A copy of the stored list, so removing modules from the store does not disturb the loop over
    // it.
    Json list = *store.get(QString::fromLatin1(modulesPath));
    Json modules = Json::array();
    for (const Json& module : list.at("modules")) {
        // Modules of other types stay in the list; sequencers lose both their list entry and their
        // own resource.
        if (module.at("type") != "scenesequencer")
            modules.push_back(module);
        else
            store.remove(QString::fromStdString(module.at("url").get<std::string>()));
    }
    // The parsed value needs a name because items() only refers to it and must not outlive it in
    // the loop.
    const Json described = Json::parse(scheduleModules);
    for (const auto& [id, description] : described.items()) {
        const Json module = sceneSequencer(id, description);
        store.set(QString::fromStdString(module.at("url").get<std::string>()), module);
        // The list holds a short form of the module stored under its own path, so id, name and url
        // have to match in both.
        modules.push_back({ { "active", false }, { "id", id }, { "name", description.at("name") },
            { "type", "scenesequencer" }, { "url", module.at("url") } });
    }
    list["modules"] = modules;
    list["moduleCount"] = modules.size();
    store.set(QString::fromLatin1(modulesPath), list);
}

} // namespace

void ScheduleSessionFixture::SetUp()
{
    LoggedInFixture::SetUp();
    if (HasFatalFailure())
        return;
    installSchedules(controller->resources());
    schedules = get<domain::ScheduleRepository>();
    const auto reloaded = runTask(schedules->reload());
    // A task that never finished has not thrown either, so both conditions are needed.
    ASSERT_TRUE(reloaded.finished && !reloaded.threw());
    ASSERT_EQ(schedules->state().size(), 3);
    // Tests start with an empty log, without the requests of the login and the reload.
    log.take();
}

// The id must be one the repository holds, as the result is dereferenced unchecked. The returned
// value does not follow later changes, so call it again after each step.
domain::Schedule ScheduleSessionFixture::held(const char* id) const
{
    return *schedules->getById(QString::fromLatin1(id));
}

// Finds the scene through the repository and waits for the result. The id must exist, because the
// first element is taken without a check for an empty result.
domain::LightScene ScheduleSessionFixture::scene(const char* id)
{
    foundation::OrderedSet<QString> ids;
    ids.insert(QString::fromLatin1(id));
    return *valueOf(get<domain::LightSceneRepository>()->findByIds(ids)).begin();
}

QString ScheduleSessionFixture::storedModule(const char* id)
{
    const auto module
        = controller->resources().get(QString::fromLatin1(modulesPath) + u'/' + QLatin1String(id));
    // A module the controller does not hold gives a null string; otherwise the text is the full
    // JSON, so any changed field shows up in a comparison.
    return module ? QString::fromStdString(module->dump()) : QString();
}

} // namespace test::light_management
