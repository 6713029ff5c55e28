#include "infrastructure/light_management/light_scene/light_scene_reader.h"

#include "infrastructure/rest_api/dto/task_modules/switch_mode.h"

namespace infra {
namespace {

using domain::LightFunction;
using domain::LightScene;

const QString defaultIcon = QStringLiteral("defaultIcon");

template <typename Kind> bool holds(const LightScene::Functions& functions)
{
    return std::any_of(functions.cbegin(), functions.cend(),
        [](const LightFunction& function) { return function.as<Kind>() != nullptr; });
}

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
    for (const LightFunction& function : collected) {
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

std::optional<dto::Group> entryOf(const dto::GroupList& list, const QString& groupId)
{
    for (const dto::Group& entry : list.groups) {
        if (entry.id == groupId)
            return entry;
    }
    return std::nullopt;
}

// The module's memory for the scene when the module takes part in it with a memory of kind Memory.
template <typename Memory>
std::optional<Memory> activeMemory(const QList<dto::TaskModuleScene>& scenes, const QString& sceneId)
{
    for (const dto::TaskModuleScene& scene : scenes) {
        if (scene.id != sceneId)
            continue;
        const Memory* memory = std::get_if<Memory>(&scene.sceneMemory);
        if (memory && memory->active)
            return *memory;
        return std::nullopt;
    }
    return std::nullopt;
}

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
    foundation::OrderedSet<LightScene> scenes;
    for (const dto::Scene& entry : list.scenes) {
        if (ids && !ids->contains(entry.id))
            continue;
        auto assembling = assemble(entry, list.defaultScenes);
        scenes.insert(co_await std::move(assembling));
    }
    co_return scenes;
}

QCoro::Task<LightScene> LightSceneReader::assemble(dto::Scene entry, QList<QString> defaultScenes)
{
    auto icon = iconTagOf(entry.id);
    const QString iconTag = co_await std::move(icon);
    auto scenarios = scenariosOf(entry.id);
    LightScene::Scenarios assembled = co_await std::move(scenarios);
    co_return LightScene(iconTag, entry.id, domain::Name::withoutValidation(entry.name.trimmed()),
        std::move(assembled), defaultScenes.contains(entry.id));
}

QCoro::Task<QString> LightSceneReader::iconTagOf(QString sceneId)
{
    auto read = m_sceneApi->getSceneDetails(sceneId);
    const dto::Scene details = co_await std::move(read);
    const std::optional<dto::Tag> icon = details.tags().value(QStringLiteral("icon"));
    co_return icon ? icon->value : defaultIcon;
}

QCoro::Task<LightScene::Scenarios> LightSceneReader::scenariosOf(QString sceneId)
{
    auto readList = m_groupApi->getGroupList();
    const dto::GroupList list = co_await std::move(readList);
    auto findAll = m_mapping->findAll();
    const AggregatedGroupMapping::AggregatedGroups groups = co_await std::move(findAll);
    LightScene::Scenarios scenarios;
    for (const std::shared_ptr<AggregatedGroup>& group : groups) {
        auto collecting = functionsOf(group, sceneId);
        const LightScene::Functions collected = co_await std::move(collecting);
        if (collected.isEmpty())
            continue;
        const std::optional<dto::Group> entry = entryOf(list, group->groupId());
        scenarios.insert(group->groupId(), entry ? filterFor(*entry, collected) : LightScene::Functions());
    }
    co_return scenarios;
}

QCoro::Task<LightScene::Functions> LightSceneReader::functionsOf(
    std::shared_ptr<AggregatedGroup> group, QString sceneId)
{
    auto own = groupMemoryFunctions(group->groupId(), sceneId);
    LightScene::Functions functions = co_await std::move(own);
    QList<std::optional<LightFunction>> automation;
    auto presence = presenceDetection(group, sceneId);
    automation.append(co_await std::move(presence));
    auto brightness = automaticBrightness(group, sceneId);
    automation.append(co_await std::move(brightness));
    auto colorTemperature = automaticColorTemperature(group, sceneId);
    automation.append(co_await std::move(colorTemperature));
    for (const std::optional<LightFunction>& function : automation) {
        if (function)
            functions.append(*function);
    }
    co_return functions;
}

QCoro::Task<LightScene::Functions> LightSceneReader::groupMemoryFunctions(QString groupId, QString sceneId)
{
    auto read = m_groupApi->getGroupInformation(groupId);
    const dto::GroupInformation information = co_await std::move(read);
    LightScene::Functions functions;
    for (const dto::GroupInformationScene& scene :
        information.scenes.value_or(QList<dto::GroupInformationScene>())) {
        if (scene.id != sceneId)
            continue;
        const dto::GroupInformationSceneMemory& memory = scene.sceneMemory;
        if (const auto& color = memory.colorControlSceneMemory)
            functions.append(domain::FixedColorTemperature { .colorTemperature = int(color->colorTemperature),
                .hue = int(color->hue),
                .saturation = int(color->saturation) });
        if (memory.levelControlSceneMemory && memory.levelControlSceneMemory->level)
            functions.append(domain::FixedBrightness {
                domain::Brightness::fromDali(int(*memory.levelControlSceneMemory->level)) });
        if (const auto& onOff = memory.onOffSceneMemory)
            functions.append(domain::OnOffFunction { onOff->on });
        if (functions.isEmpty())
            functions.append(m_placeholder);
        break;
    }
    co_return functions;
}

QCoro::Task<std::optional<LightFunction>> LightSceneReader::presenceDetection(
    std::shared_ptr<AggregatedGroup> group, QString sceneId)
{
    auto read = group->motionSensorControlDto();
    const std::optional<dto::MotionSensorControl> control = co_await std::move(read);
    if (!control)
        co_return std::nullopt;
    const auto memory = activeMemory<dto::MotionSensorControlSceneMemory>(control->scenes, sceneId);
    if (!memory)
        co_return std::nullopt;
    co_return LightFunction(domain::PresenceDetection { .active = true,
        .shutOffDelay = int(memory->generalParameters.shutOffDelay),
        .motionControlAutomaticMode = dto::automaticModeOf(memory->generalParameters.switchMode),
        .baseLight = memory->baseLight ? memory->baseLight->toBaseLight() : domain::BaseLight {} });
}

QCoro::Task<std::optional<LightFunction>> LightSceneReader::automaticBrightness(
    std::shared_ptr<AggregatedGroup> group, QString sceneId)
{
    auto read = group->automaticLightControlDto();
    const std::optional<dto::AutomaticLightControl> control = co_await std::move(read);
    if (!control)
        co_return std::nullopt;
    const auto memory = activeMemory<dto::AutomaticLightControlSceneMemory>(control->scenes, sceneId);
    if (!memory)
        co_return std::nullopt;
    co_return LightFunction(domain::AutomaticBrightness { .nominalValue = integerOf(memory->nominalValue),
        .brightness = domain::Brightness::fromDali(integerOf(memory->onLevel)),
        .shutOffDelay = int(memory->shutOffDelay) });
}

QCoro::Task<std::optional<LightFunction>> LightSceneReader::automaticColorTemperature(
    std::shared_ptr<AggregatedGroup> group, QString sceneId)
{
    if (group->hclSequencerIds().isEmpty())
        co_return std::nullopt;
    auto read = m_taskModuleApi->getTaskModule(*group->hclSequencerIds().begin());
    const dto::TaskModule module = co_await std::move(read);
    const auto& sequencer = std::get<dto::ColorSequencer>(module);
    if (!activeMemory<dto::ColorSequencerSceneMemory>(sequencer.scenes, sceneId))
        co_return std::nullopt;
    co_return LightFunction(domain::AutomaticColorTemperature {});
}

} // namespace infra
