/*
 * Turns the difference between a group's stored and desired functions in a scene into requests to
 * the group and task module clients. Both lists are indexed by type; removed types are applied
 * first, then added and changed ones. On/off, level and fixed colour go into the group's memory,
 * built from the full desired list, while automatic functions and presence detection go into the
 * memories of the group's modules. A module the group does not have is skipped, except that
 * switching automatic colour temperature on without an HCL sequencer throws. Requests are awaited
 * one by one, and those already sent are not undone when a later one fails.
 */
#include "infrastructure/light_management/light_scene/scene_scenario_writer.h"

#include "infrastructure/rest_api/dto/record/codec.h"
#include "infrastructure/rest_api/dto/task_modules/quorvane_base_light.h"
#include "infrastructure/rest_api/dto/task_modules/switch_mode.h"

#include <stdexcept>

namespace infra {
namespace {

using domain::LightFunction;
using domain::LightFunctionType;
using Functions = SceneScenarioWriter::Functions;

// The group's own memory holds on/off, level and colour; an automatic brightness writes its on level.
bool isGroupFunction(LightFunctionType type)
{
    return type == LightFunctionType::onOff || type == LightFunctionType::lightLevel
        || type == LightFunctionType::automaticLightControl || type == LightFunctionType::color;
}

// By type; of two functions of one type the later counts.
foundation::OrderedMap<LightFunctionType, LightFunction> byType(const Functions& functions)
{
    foundation::OrderedMap<LightFunctionType, LightFunction> indexed;
    for (const LightFunction& function : functions)
        indexed.insert(function.type(), function);
    return indexed;
}

// Gives a pointer into the list, or null if no function is of that kind. The list must outlive the
// pointer, which holds for applyAddedAndChanged because it takes its lists by value and they live
// as long as the coroutine.
template <typename Kind> const Kind* firstOf(const Functions& functions)
{
    for (const LightFunction& function : functions) {
        if (const Kind* kind = function.as<Kind>())
            return kind;
    }
    return nullptr;
}

// Only sections with a matching function appear: switched on with a fixed brightness of DALI value
// 200 gives onoff with on true and levelcontrol with level 200, but no colorcontrol. Fixed and
// automatic brightness share levelcontrol, so if a list had both, the later one would count.
dto::Json groupMemory(const Functions& functions)
{
    dto::Json memory = dto::Json::object();
    for (const LightFunction& function : functions) {
        if (const auto* onOff = function.as<domain::OnOffFunction>())
            memory["onoff"] = dto::Json { { "on", onOff->on } };
        else if (const auto* fixed = function.as<domain::FixedBrightness>())
            memory["levelcontrol"] = dto::Json { { "level", fixed->brightness.daliValue() } };
        else if (const auto* automatic = function.as<domain::AutomaticBrightness>())
            memory["levelcontrol"] = dto::Json { { "level", automatic->brightness.daliValue() } };
        else if (const auto* color = function.as<domain::FixedColorTemperature>())
            memory["colorcontrol"] = dto::Json { { "colorTemperature", color->colorTemperature },
                { "hue", color->hue }, { "saturation", color->saturation } };
    }
    return memory;
}

dto::Json automaticBrightnessMemory(const domain::AutomaticBrightness& function)
{
    dto::Json memory = dto::Json::object();
    // Set without a condition, since the function being in the scene means the control is to run.
    // The inactive state is written through ensureAndSetSceneMemoryActivity instead.
    memory["active"] = true;
    memory["nominalValue"] = dto::Json { { "value", function.nominalValue } };
    memory["onLevel"] = dto::Json { { "value", function.brightness.daliValue() } };
    memory["shutOffDelay"] = function.shutOffDelay;
    return memory;
}

dto::Json presenceDetectionMemory(const domain::PresenceDetection& function)
{
    dto::Json generalParameters = dto::Json::object();
    generalParameters["shutOffDelay"] = function.shutOffDelay;
    generalParameters["switchMode"] = dto::Codec<dto::SwitchMode>::write(
        dto::switchModeFromAutomaticMode(function.motionControlAutomaticMode));
    dto::Json memory = dto::Json::object();
    // Unlike automatic brightness, this function carries its own flag, so a scene can contain
    // presence detection that is switched off.
    memory["active"] = function.active;
    memory["generalParameters"] = generalParameters;
    memory["baseLight"] = dto::Codec<dto::QuorvaneBaseLight>::write(
        dto::QuorvaneBaseLight::fromBaseLight(function.baseLight));
    memory["type"] = "motionSensorControlSceneMemory";
    return memory;
}

// A memory with nothing but the flag, for switching a module on or off without naming its other
// values.
dto::Json activity(bool active)
{
    return dto::Json { { "active", active } };
}

// The result points into the list passed in and is null if the scene is not there, so callers keep
// the list in a local variable for as long as they use it.
const dto::TaskModuleScene* sceneIn(const QList<dto::TaskModuleScene>& scenes, const QString& sceneId)
{
    for (const dto::TaskModuleScene& scene : scenes) {
        if (scene.id == sceneId)
            return &scene;
    }
    return nullptr;
}

bool isActive(const dto::TaskModuleSceneMemory& memory)
{
    // Each kind of scene memory must have an active member, otherwise this does not compile.
    return std::visit([](const auto& kind) { return kind.active; }, memory);
}

// Scene memories are read and written on the first sequencer only, even if the group has several.
std::optional<QString> firstHclOf(const AggregatedGroup& group)
{
    if (group.hclSequencerIds().isEmpty())
        return std::nullopt;
    return *group.hclSequencerIds().begin();
}

} // namespace

SceneScenarioWriter::SceneScenarioWriter(
    std::shared_ptr<IGroupRestApi> groupApi, std::shared_ptr<ITaskModuleRestApi> taskModuleApi)
    : m_groupApi(std::move(groupApi))
    , m_taskModuleApi(std::move(taskModuleApi))
{
}

// With on/off and a fixed level stored, and the same on/off and an automatic brightness desired,
// the level ends up in removed and the automatic brightness in addedAndChanged. The unchanged
// on/off is in neither list, but still reaches the group's memory through desired.
QCoro::Task<> SceneScenarioWriter::write(
    std::shared_ptr<AggregatedGroup> group, QString sceneId, Functions stored, Functions desired)
{
    auto self = shared_from_this();
    const auto storedByType = byType(stored);
    const auto desiredByType = byType(desired);
    QList<LightFunctionType> removed;
    for (const auto& [type, function] : storedByType) {
        if (!desiredByType.contains(type))
            removed.append(type);
    }
    Functions addedAndChanged;
    for (const auto& [type, function] : desiredByType) {
        const LightFunction* before = storedByType.find(type);
        // A null pointer means the type is new; otherwise the function counts as changed only if
        // its values differ.
        if (!before || !(*before == function))
            addedAndChanged.append(function);
    }
    // Comes before any step that asks for the first HCL sequencer, and runs for each group
    // written, even if none of its functions changed.
    auto hcl = group->addHclIfNecessary();
    co_await std::move(hcl);
    // Removal must go first. When a scene changes from automatic to fixed brightness, it is taken
    // out of the automatic light control here, and applyAddedAndChanged then adds it again with an
    // inactive memory. In the opposite order that memory would be removed again.
    auto removing = applyRemoved(group, sceneId, desired, removed);
    co_await std::move(removing);
    auto adding = applyAddedAndChanged(group, sceneId, desired, addedAndChanged);
    co_await std::move(adding);
}

QCoro::Task<> SceneScenarioWriter::applyRemoved(std::shared_ptr<AggregatedGroup> group, QString sceneId,
    Functions desired, QList<LightFunctionType> removed)
{
    const bool keepsGroupFunction = std::any_of(desired.cbegin(), desired.cend(),
        [](const LightFunction& function) { return isGroupFunction(function.type()); });
    // The memory is written again without the removed function, but only if a group function
    // remains to be put in it; otherwise the group's memory is left as it is.
    if (keepsGroupFunction && std::any_of(removed.cbegin(), removed.cend(), isGroupFunction)) {
        auto memory = writeGroupMemory(group->groupId(), sceneId, desired);
        co_await std::move(memory);
    }
    if (removed.contains(LightFunctionType::automaticLightControl)) {
        auto remove = removeSceneWhereHeld(group->automaticLightControlId(), sceneId);
        co_await std::move(remove);
    }
    if (removed.contains(LightFunctionType::motionSensorControl)) {
        auto remove = removeSceneWhereHeld(group->motionSensorControlId(), sceneId);
        co_await std::move(remove);
    }
    if (removed.contains(LightFunctionType::automaticColorControl)) {
        auto remove = removeSceneWhereHeld(firstHclOf(*group), sceneId);
        co_await std::move(remove);
    }
}

QCoro::Task<> SceneScenarioWriter::applyAddedAndChanged(
    std::shared_ptr<AggregatedGroup> group, QString sceneId, Functions desired, Functions addedAndChanged)
{
    // One changed group function is enough to write the memory, and it is built from desired, so
    // that unchanged functions are in it as well.
    if (std::any_of(addedAndChanged.cbegin(), addedAndChanged.cend(),
            [](const LightFunction& function) { return isGroupFunction(function.type()); })) {
        auto memory = writeGroupMemory(group->groupId(), sceneId, desired);
        co_await std::move(memory);
    }
    if (const auto* automatic = firstOf<domain::AutomaticBrightness>(addedAndChanged)) {
        auto memory = writeModuleMemory(
            group->automaticLightControlId(), sceneId, automaticBrightnessMemory(*automatic));
        co_await std::move(memory);
    } else if (firstOf<domain::FixedBrightness>(desired)) {
        // Depends on desired, not on the changes, so an automatic light control that is still
        // active for the scene is switched off even if the fixed brightness itself did not change.
        // If it is already inactive, nothing is written.
        auto off = ensureAndSetSceneMemoryActivity(group->automaticLightControlId(), sceneId, false);
        co_await std::move(off);
    }
    if (const auto* presence = firstOf<domain::PresenceDetection>(addedAndChanged)) {
        auto memory
            = writeModuleMemory(group->motionSensorControlId(), sceneId, presenceDetectionMemory(*presence));
        co_await std::move(memory);
    }
    if (firstOf<domain::AutomaticColorTemperature>(addedAndChanged)) {
        auto on = writeAutomaticColorTemperature(group, sceneId, true);
        co_await std::move(on);
    } else if (firstOf<domain::FixedColorTemperature>(desired)) {
        // The same rule for colour: a fixed colour temperature and a running sequencer exclude
        // each other within a scene. A group without a sequencer has nothing to switch off.
        auto off = writeAutomaticColorTemperature(group, sceneId, false);
        co_await std::move(off);
    }
}

QCoro::Task<> SceneScenarioWriter::writeGroupMemory(QString groupId, QString sceneId, Functions desired)
{
    return m_groupApi->putSceneMemory(groupId, sceneId, groupMemory(desired));
}

QCoro::Task<> SceneScenarioWriter::writeModuleMemory(
    std::optional<QString> moduleId, QString sceneId, dto::Json memory)
{
    if (!moduleId)
        co_return;
    auto read = scenesOf(*moduleId);
    const QList<dto::TaskModuleScene> scenes = co_await std::move(read);
    // The scene has to be in the module before its memory can be put, so it is added first where
    // it is missing.
    if (!sceneIn(scenes, sceneId)) {
        auto add = m_taskModuleApi->addScene(*moduleId, sceneId);
        co_await std::move(add);
    }
    auto put = m_taskModuleApi->putSceneMemory(*moduleId, sceneId, std::move(memory));
    co_await std::move(put);
}

QCoro::Task<> SceneScenarioWriter::writeAutomaticColorTemperature(
    std::shared_ptr<AggregatedGroup> group, QString sceneId, bool active)
{
    // Switching on needs a sequencer, so one is requested first and its absence is an error.
    // Switching off does not create one; without a sequencer the call below returns at once.
    if (active) {
        auto hcl = group->addHclIfNecessary();
        co_await std::move(hcl);
        if (!firstHclOf(*group))
            throw std::logic_error("automatic colour temperature for a group without HCL sequencer");
    }
    auto set = ensureAndSetSceneMemoryActivity(firstHclOf(*group), sceneId, active);
    co_await std::move(set);
}

QCoro::Task<> SceneScenarioWriter::removeFromModules(std::shared_ptr<AggregatedGroup> group, QString sceneId)
{
    auto self = shared_from_this();
    // The ids are gathered before the first suspension. An empty one stands for a module the group
    // does not have and is passed over by removeSceneWhereHeld.
    QList<std::optional<QString>> moduleIds;
    moduleIds.append(group->automaticLightControlId());
    moduleIds.append(group->motionSensorControlId());
    moduleIds.append(firstHclOf(*group));
    for (const std::optional<QString>& moduleId : moduleIds) {
        auto remove = removeSceneWhereHeld(moduleId, sceneId);
        co_await std::move(remove);
    }
}

QCoro::Task<> SceneScenarioWriter::removeSceneWhereHeld(std::optional<QString> moduleId, QString sceneId)
{
    if (!moduleId)
        co_return;
    auto read = scenesOf(*moduleId);
    const QList<dto::TaskModuleScene> scenes = co_await std::move(read);
    // Reading first avoids a removal request for a scene the module does not have.
    if (!sceneIn(scenes, sceneId))
        co_return;
    auto remove = m_taskModuleApi->removeScene(*moduleId, sceneId);
    co_await std::move(remove);
}

QCoro::Task<> SceneScenarioWriter::ensureAndSetSceneMemoryActivity(
    std::optional<QString> moduleId, QString sceneId, bool active)
{
    if (!moduleId)
        co_return;
    auto read = scenesOf(*moduleId);
    const QList<dto::TaskModuleScene> scenes = co_await std::move(read);
    const dto::TaskModuleScene* scene = sceneIn(scenes, sceneId);
    // Three cases: a scene with the wanted activity needs no request, one with the other activity
    // gets only the new flag, and a missing one is added and then given the flag. The last also
    // holds for false, so the module ends up with an explicit inactive memory.
    if (scene && isActive(scene->sceneMemory) == active)
        co_return;
    if (!scene) {
        auto add = m_taskModuleApi->addScene(*moduleId, sceneId);
        co_await std::move(add);
    }
    auto put = m_taskModuleApi->putSceneMemory(*moduleId, sceneId, activity(active));
    co_await std::move(put);
}

// Precondition: the module does not have the scene yet, which fillWithInactiveMemories checks
// beforehand. No reference to the writer is held here, so the caller must keep it alive until the
// task has finished.
QCoro::Task<> SceneScenarioWriter::addInactiveMemory(QString moduleId, QString sceneId)
{
    auto add = m_taskModuleApi->addScene(moduleId, sceneId);
    co_await std::move(add);
    auto put = m_taskModuleApi->putSceneMemory(moduleId, sceneId, activity(false));
    co_await std::move(put);
}

QCoro::Task<QList<dto::TaskModuleScene>> SceneScenarioWriter::scenesOf(QString moduleId)
{
    auto read = m_taskModuleApi->getTaskModule(moduleId);
    const dto::TaskModule module = co_await std::move(read);
    co_return std::visit(
        [](const auto& kind) -> QList<dto::TaskModuleScene> {
            // Kinds of module without a scenes member yield an empty list, so to the callers they
            // look like modules that lack the scene. The explicit return type lets both branches
            // agree.
            if constexpr (requires { kind.scenes; })
                return kind.scenes;
            else
                return {};
        },
        module);
}

} // namespace infra
