/*
 * Builds light scenes by reading group by group and then turning the result round to scene by
 * scene. read narrows the scene list, groupScenes collects for each group the functions its own
 * memories and its automation set, and scenariosByScene regroups them by scene id, with filterFor
 * dropping what a group cannot run. read then joins each wanted scene with its scenarios, name and
 * icon. The two long loops, over groups and over scenes, pause between items through a TimeSlice
 * so that a big installation does not hold up the event loop.
 */
#include "infrastructure/light_management/light_scene/light_scene_reader.h"

#include "foundation/async/post_call.h"
#include "foundation/async/time_slice.h"
#include "foundation/async/zero_pause.h"
#include "infrastructure/rest_api/dto/task_modules/switch_mode.h"

#include <QSet>

namespace infra {
namespace {

using domain::LightFunction;
using domain::LightScene;
using LightSceneFunctions = QHash<QString, LightScene::Functions>;

// Stands in for the icon of a scene that carries no "icon" tag.
const QString defaultIcon = QStringLiteral("defaultIcon");

// Looks only at the type of the entries, not at the values they hold.
template <typename Kind> bool holds(const LightScene::Functions& functions)
{
    return std::any_of(functions.cbegin(), functions.cend(),
        [](const LightFunction& function) { return function.as<Kind>() != nullptr; });
}

// A group without devices matches no type: a "colorgroup" with a deviceCount of 0 gives false. The
// type names are compared exactly, including case.
bool isLightGroupType(const dto::Group& entry, std::initializer_list<const char*> types)
{
    if (entry.deviceCount < 1)
        return false;
    return std::any_of(types.begin(), types.end(),
        [&entry](const char* type) { return entry.type == QLatin1StringView(type); });
}

// What the group can run of what its memories say: an automatic function displaces the fixed value of its
// kind, and automation needs devices in a group of a fitting type.
LightScene::Functions filterFor(const dto::Group& entry, const LightScene::Functions& collected)
{
    LightScene::Functions kept;
    // Displacement is checked against `collected` rather than `kept`, so the order of the list has
    // no influence. Take a "dimmablegroup" with devices, both fixed values and both automatic
    // functions: the fixed ones give way, automatic colour temperature fails the type check, and
    // only automatic brightness is kept.
    for (const LightFunction& function : collected) {
        // Kinds not named below, such as OnOffFunction, are kept as they are.
        bool keep = true;
        if (function.as<domain::FixedBrightness>())
            keep = !holds<domain::AutomaticBrightness>(collected);
        else if (function.as<domain::FixedColorTemperature>())
            keep = !holds<domain::AutomaticColorTemperature>(collected);
        else if (function.as<domain::AutomaticBrightness>())
            keep = isLightGroupType(entry, { "dimmablegroup", "colorgroup" });
        else if (function.as<domain::AutomaticColorTemperature>())
            keep = isLightGroupType(entry, { "colorgroup" });
        else if (function.as<domain::PresenceDetection>())
            keep = isLightGroupType(entry, { "onoffgroup", "dimmablegroup", "colorgroup" });
        else if (function.as<domain::EmptyGroupLightFunction>())
            keep = false;
        if (keep)
            kept.append(function);
    }
    return kept;
}

// Gives nullopt for a group the list does not hold; scenariosByScene then leaves that group's
// functions empty.
std::optional<dto::Group> entryOf(const dto::GroupList& list, const QString& groupId)
{
    for (const dto::Group& entry : list.groups) {
        if (entry.id == groupId)
            return entry;
    }
    return std::nullopt;
}

// The active memory of kind Memory of each scene the module takes part in; a scene's first entry decides.
template <typename Memory> QHash<QString, Memory> activeMemories(const QList<dto::TaskModuleScene>& scenes)
{
    QHash<QString, Memory> active;
    QSet<QString> seen;
    for (const dto::TaskModuleScene& scene : scenes) {
        if (seen.contains(scene.id))
            continue;
        // Marked as seen before its memory is examined, so an inactive entry, or one of another
        // kind, also settles its scene. If scene "s" comes first inactive and then active, it is
        // missing from the result.
        seen.insert(scene.id);
        if (const Memory* memory = std::get_if<Memory>(&scene.sceneMemory); memory && memory->active)
            active.insert(scene.id, *memory);
    }
    return active;
}

// The function each active memory of kind Memory stands for, by scene id.
template <typename Memory, typename Function>
LightSceneFunctions functionsFrom(const QList<dto::TaskModuleScene>& scenes, Function function)
{
    LightSceneFunctions functions;
    const QHash<QString, Memory> memories = activeMemories<Memory>(scenes);
    // Each scene gets a list of exactly one function here; append later joins it to what the
    // group's other sources set.
    for (auto it = memories.cbegin(); it != memories.cend(); ++it)
        functions.insert(it.key(), { LightFunction(function(it.value())) });
    return functions;
}

// What a group's own memory of a scene sets; the placeholder when it sets nothing.
LightScene::Functions memoryFunctions(
    const dto::GroupInformationSceneMemory& memory, const domain::EmptyGroupLightFunction& placeholder)
{
    LightScene::Functions functions;
    if (const auto& color = memory.colorControlSceneMemory)
        functions.append(domain::FixedColorTemperature { .colorTemperature = int(color->colorTemperature),
            .hue = int(color->hue),
            .saturation = int(color->saturation) });
    // A level control memory without a level sets nothing, whereas a level of 0 counts as set,
    // because only its presence is tested.
    if (memory.levelControlSceneMemory && memory.levelControlSceneMemory->level)
        functions.append(domain::FixedBrightness {
            domain::Brightness::fromDali(int(*memory.levelControlSceneMemory->level)) });
    if (const auto& onOff = memory.onOffSceneMemory)
        functions.append(domain::OnOffFunction { onOff->on });
    // The placeholder keeps the list from being empty until filterFor removes it, so it does not
    // appear in a finished scene.
    if (functions.isEmpty())
        functions.append(placeholder);
    return functions;
}

// The functions of `more` after those of `functions`, scene by scene.
void append(LightSceneFunctions& functions, const LightSceneFunctions& more)
{
    // operator[] creates the list for a scene only `more` knows. {s1: [F]} with {s1: [P], s2: [P]}
    // becomes {s1: [F, P], s2: [P]}.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        functions[it.key()].append(it.value());
}

// Yields -1 when the value holds no number, which keeps a missing value apart from a real 0.
int integerOf(const dto::Value& value)
{
    return int(dto::valueOf(value).value_or(-1));
}

} // namespace

LightSceneReader::LightSceneReader(std::shared_ptr<ISceneRestApi> sceneApi,
    std::shared_ptr<IGroupRestApi> groupApi, std::shared_ptr<ITaskModuleRestApi> taskModuleApi,
    std::shared_ptr<AggregatedGroupMapping> mapping)
    : m_sceneApi(std::move(sceneApi))
    , m_groupApi(std::move(groupApi))
    , m_taskModuleApi(std::move(taskModuleApi))
    , m_mapping(std::move(mapping))
{
}

QCoro::Task<foundation::OrderedSet<LightScene>> LightSceneReader::read(
    dto::SceneList list, std::optional<foundation::OrderedSet<QString>> ids)
{
    auto self = shared_from_this();
    QList<dto::Scene> wanted;
    for (const dto::Scene& entry : list.scenes) {
        // No id set at all means every scene; an empty set matches none, and the return below then
        // answers without a single request.
        if (!ids || ids->contains(entry.id))
            wanted.append(entry);
    }
    foundation::OrderedSet<LightScene> scenes;
    if (wanted.isEmpty())
        co_return scenes;
    // The sliced loops of the read count the whole of a turn of posted calls, but in a tap's or a timer's
    // turn each counts only its own time: from filled caches they ran there as one turn of ~13 ms.
    if (!foundation::postedTurnElapsed())
        co_await foundation::zeroPause();
    // Done once, before the loop over the scenes, since the cost grows with the number of groups
    // and not with groups times scenes.
    auto reading = groupScenes();
    const QList<GroupScenes> groups = co_await std::move(reading);
    const QHash<QString, LightScene::Scenarios> scenarios = scenariosByScene(groups);
    foundation::TimeSlice slice;
    for (const dto::Scene& entry : wanted) {
        auto icon = iconTagOf(entry.id);
        const QString iconTag = co_await std::move(icon);
        // A scene in which no group takes part gets empty scenarios and still appears in the
        // result.
        scenes.insert(LightScene(iconTag, entry.id, nameOf(entry), scenarios.value(entry.id),
            list.defaultScenes.contains(entry.id)));
        co_await slice.pause();
    }
    co_return scenes;
}

// Trims surrounding blanks and skips validation, so a name that breaks the domain's rules does not
// make the whole read fail.
domain::Name LightSceneReader::nameOf(const dto::Scene& entry)
{
    return domain::Name::withoutValidation(entry.name.trimmed());
}

QCoro::Task<QList<LightSceneReader::GroupScenes>> LightSceneReader::groupScenes()
{
    auto self = shared_from_this();
    auto readList = m_groupApi->getGroupList();
    // The list supplies the type and device count that filterFor needs; the aggregated groups
    // fetched next supply the ids and the automation.
    const dto::GroupList list = co_await std::move(readList);
    auto findAll = m_mapping->findAll();
    const AggregatedGroupMapping::AggregatedGroups groups = co_await std::move(findAll);
    QList<GroupScenes> all;
    foundation::TimeSlice slice;
    for (const std::shared_ptr<AggregatedGroup>& group : groups) {
        auto collecting = functionsOf(group);
        FunctionsByScene functions = co_await std::move(collecting);
        // The entry is looked up by id, as an aggregated group may have no counterpart in the
        // list.
        all.append(GroupScenes { group->groupId(), entryOf(list, group->groupId()), std::move(functions) });
        co_await slice.pause();
    }
    co_return all;
}

// Group by group, in the groups' order: a group takes part in a few of the scenes, and looking up each
// scene in every group made a hundred scenes of hundreds of groups tens of thousands of look-ups.
QHash<QString, LightScene::Scenarios> LightSceneReader::scenariosByScene(const QList<GroupScenes>& groups)
{
    QHash<QString, LightScene::Scenarios> scenarios;
    for (const GroupScenes& group : groups) {
        for (auto scene = group.functions.cbegin(); scene != group.functions.cend(); ++scene) {
            // Turns the nesting inside out: g1 with scenes s1 and s2, and g2 with s1, become s1
            // with g1 and g2, and s2 with g1. A group without a list entry is still recorded, with
            // no functions, because its type cannot be checked.
            scenarios[scene.key()].insert(group.groupId,
                group.entry ? filterFor(*group.entry, scene.value()) : LightScene::Functions());
        }
    }
    return scenarios;
}

// Costs one details lookup for each wanted scene, since the icon is taken from the tags of the
// scene's details.
QCoro::Task<QString> LightSceneReader::iconTagOf(QString sceneId)
{
    auto read = m_sceneApi->getSceneDetails(sceneId);
    const dto::Scene details = co_await std::move(read);
    const std::optional<dto::Tag> icon = details.tags().value(QStringLiteral("icon"));
    co_return icon ? icon->value : defaultIcon;
}

// Takes no `self` of its own although it uses members after suspending: groupScenes awaits it and
// keeps the reader alive. A new caller has to do the same. The group's own functions come first in
// each scene's list, followed by presence, brightness and colour temperature.
QCoro::Task<LightSceneReader::FunctionsByScene> LightSceneReader::functionsOf(
    std::shared_ptr<AggregatedGroup> group)
{
    auto own = groupMemoryFunctions(group->groupId());
    FunctionsByScene functions = co_await std::move(own);
    auto presence = presenceDetection(group);
    append(functions, co_await std::move(presence));
    auto brightness = automaticBrightness(group);
    append(functions, co_await std::move(brightness));
    auto colorTemperature = automaticColorTemperature(group);
    append(functions, co_await std::move(colorTemperature));
    co_return functions;
}

QCoro::Task<LightSceneReader::FunctionsByScene> LightSceneReader::groupMemoryFunctions(QString groupId)
{
    auto read = m_groupApi->getGroupInformation(groupId);
    const dto::GroupInformation information = co_await std::move(read);
    FunctionsByScene functions;
    // A group record without a scenes field is treated like one with an empty list.
    for (const dto::GroupInformationScene& scene :
        information.scenes.value_or(QList<dto::GroupInformationScene>())) {
        // The first entry of a scene id decides and later duplicates are ignored, the same rule
        // activeMemories applies to automation.
        if (!functions.contains(scene.id))
            functions.insert(scene.id, memoryFunctions(scene.sceneMemory, m_placeholder));
    }
    co_return functions;
}

QCoro::Task<LightSceneReader::FunctionsByScene> LightSceneReader::presenceDetection(
    std::shared_ptr<AggregatedGroup> group)
{
    auto read = group->motionSensorControlDto();
    const std::optional<dto::MotionSensorControl> control = co_await std::move(read);
    // A group without motion sensor control adds nothing to any scene.
    if (!control)
        co_return FunctionsByScene();
    co_return functionsFrom<dto::MotionSensorControlSceneMemory>(
        control->scenes, [](const dto::MotionSensorControlSceneMemory& memory) {
            // `active` can be fixed to true because functionsFrom passes on active memories only.
            // A memory without a base light gets a default BaseLight.
            return domain::PresenceDetection { .active = true,
                .shutOffDelay = int(memory.generalParameters.shutOffDelay),
                .motionControlAutomaticMode = dto::automaticModeOf(memory.generalParameters.switchMode),
                .baseLight = memory.baseLight ? memory.baseLight->toBaseLight() : domain::BaseLight {} };
        });
}

QCoro::Task<LightSceneReader::FunctionsByScene> LightSceneReader::automaticBrightness(
    std::shared_ptr<AggregatedGroup> group)
{
    auto read = group->automaticLightControlDto();
    const std::optional<dto::AutomaticLightControl> control = co_await std::move(read);
    if (!control)
        co_return FunctionsByScene();
    co_return functionsFrom<dto::AutomaticLightControlSceneMemory>(
        control->scenes, [](const dto::AutomaticLightControlSceneMemory& memory) {
            // The nominal value and the on level go through integerOf, so each becomes -1 when the
            // memory gives no number for it.
            return domain::AutomaticBrightness { .nominalValue = integerOf(memory.nominalValue),
                .brightness = domain::Brightness::fromDali(integerOf(memory.onLevel)),
                .shutOffDelay = int(memory.shutOffDelay) };
        });
}

QCoro::Task<LightSceneReader::FunctionsByScene> LightSceneReader::automaticColorTemperature(
    std::shared_ptr<AggregatedGroup> group)
{
    // Saves the request for a group without sequencers and also protects the dereference of
    // begin() below, which needs at least one id.
    if (group->hclSequencerIds().isEmpty())
        co_return FunctionsByScene();
    // Only the first sequencer is consulted, even if the group has several.
    auto read = m_taskModuleApi->getTaskModule(*group->hclSequencerIds().begin());
    const dto::TaskModule module = co_await std::move(read);
    // std::get throws std::bad_variant_access if the id belongs to another kind of module, and
    // that error ends the whole read.
    const auto& sequencer = std::get<dto::ColorSequencer>(module);
    // The function has no settings of its own here: that the scene's memory is active is all that
    // is taken from the sequencer.
    co_return functionsFrom<dto::ColorSequencerSceneMemory>(sequencer.scenes,
        [](const dto::ColorSequencerSceneMemory&) { return domain::AutomaticColorTemperature {}; });
}

} // namespace infra
