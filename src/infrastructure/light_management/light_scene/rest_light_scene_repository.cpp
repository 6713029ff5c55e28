/*
 * Reads and changes light scenes through the scene, group and task module clients. Reads start
 * from the scene list; full scenes are assembled from it by m_reader, while names, count and the
 * last triggered scene are taken from the list alone. An update compares the stored with the
 * updated scene and works through icon, name, members, functions per group, HCL clean-up and
 * default flag in that order, because later steps build on earlier ones. Public coroutines that
 * use members after suspending hold a reference to the repository, which covers the private
 * helpers they await.
 */
#include "infrastructure/light_management/light_scene/rest_light_scene_repository.h"

#include "infrastructure/rest_api/dto/tags/tags_extensions.h"

namespace infra {
namespace {

using domain::LightScene;
using SceneSet = RestLightSceneRepository::SceneSet;

const QString iconKey = QStringLiteral("icon");
const QString iconSeparator = QStringLiteral("=");

// Shared by create and writeIconTag, so both write the icon under the same key and separator.
dto::Tag iconTag(const QString& value)
{
    return dto::Tag { .key = iconKey, .value = value, .separator = iconSeparator };
}

QList<QString> keysOf(const LightScene::Scenarios& scenarios)
{
    QList<QString> keys;
    for (const auto& [groupId, functions] : scenarios)
        keys.append(groupId);
    return keys;
}

// The group ids of `from` that `other` lacks, in the order of `from`.
QList<QString> missingIn(const LightScene::Scenarios& from, const LightScene::Scenarios& other)
{
    // With from holding A and B and other holding B and C the result is A; writeMembers swaps the
    // arguments to get C, the group that joins.
    QList<QString> missing;
    for (const auto& [groupId, functions] : from) {
        if (!other.contains(groupId))
            missing.append(groupId);
    }
    return missing;
}

bool anyHasGroup(const SceneSet& scenes, const QString& groupId)
{
    return std::any_of(scenes.begin(), scenes.end(),
        [&groupId](const LightScene& scene) { return scene.scenarios().contains(groupId); });
}

// The scenes an automatic light control or motion sensor control already has; other kinds count as none.
QList<QString> sceneIdsOf(const dto::TaskModule& module)
{
    QList<QString> ids;
    const QList<dto::TaskModuleScene>* scenes = nullptr;
    if (const auto* control = std::get_if<dto::AutomaticLightControl>(&module))
        scenes = &control->scenes;
    else if (const auto* presence = std::get_if<dto::MotionSensorControl>(&module))
        scenes = &presence->scenes;
    if (scenes) {
        for (const dto::TaskModuleScene& scene : *scenes)
            ids.append(scene.id);
    }
    return ids;
}

std::optional<QString> firstOutputOf(const dto::TaskModule& module)
{
    // std::visit needs one return type for all kinds, so each kind must offer its outputs as this
    // optional list. A missing list and an empty one both end as nullopt.
    const std::optional<QList<dto::Output>> outputs
        = std::visit([](const auto& kind) { return kind.outputs; }, module);
    if (!outputs || outputs->isEmpty())
        return std::nullopt;
    return outputs->front().id;
}

QString idOf(const dto::TaskModule& module)
{
    return std::visit([](const auto& kind) { return kind.id; }, module);
}

} // namespace

// The pointers are copied into the members, not moved, because the same parameters are used again
// to build m_reader and m_writer.
RestLightSceneRepository::RestLightSceneRepository(std::shared_ptr<ISceneRestApi> sceneApi,
    std::shared_ptr<IGroupRestApi> groupApi, std::shared_ptr<ITaskModuleRestApi> taskModuleApi,
    std::shared_ptr<AggregatedGroupMapping> mapping)
    : m_sceneApi(sceneApi)
    , m_groupApi(groupApi)
    , m_taskModuleApi(taskModuleApi)
    , m_mapping(mapping)
    , m_reader(std::make_shared<LightSceneReader>(sceneApi, groupApi, taskModuleApi, mapping))
    , m_writer(std::make_shared<SceneScenarioWriter>(groupApi, taskModuleApi))
{
}

QCoro::Task<SceneSet> RestLightSceneRepository::findAll()
{
    auto self = shared_from_this();
    auto readList = m_sceneApi->getSceneList();
    dto::SceneList list = co_await std::move(readList);
    // nullopt means no restriction to certain ids, in contrast to the set that findByIds hands
    // over.
    auto read = m_reader->read(std::move(list), std::nullopt);
    co_return co_await std::move(read);
}

QCoro::Task<SceneSet> RestLightSceneRepository::findByIds(foundation::OrderedSet<QString> ids)
{
    auto self = shared_from_this();
    // An empty set asks for no scene, so the answer comes without a request.
    if (ids.isEmpty())
        co_return SceneSet();
    auto readList = m_sceneApi->getSceneList();
    dto::SceneList list = co_await std::move(readList);
    auto read = m_reader->read(std::move(list), std::move(ids));
    co_return co_await std::move(read);
}

QCoro::Task<SceneSet> RestLightSceneRepository::findByGroupIds(foundation::OrderedSet<QString> groupIds)
{
    auto self = shared_from_this();
    auto readAll = findAll();
    const SceneSet all = co_await std::move(readAll);
    // A scene is taken once if it has at least one of the groups. An empty groupIds matches no
    // scene, though the scenes are read all the same.
    SceneSet found;
    for (const LightScene& scene : all) {
        if (std::any_of(groupIds.begin(), groupIds.end(),
                [&scene](const QString& groupId) { return scene.scenarios().contains(groupId); }))
            found.insert(scene);
    }
    co_return found;
}

QCoro::Task<RestLightSceneRepository::SceneNames> RestLightSceneRepository::findNamesByIds(
    foundation::OrderedSet<QString> ids)
{
    auto self = shared_from_this();
    SceneNames names;
    if (ids.isEmpty())
        co_return names;
    auto readList = m_sceneApi->getSceneList();
    const dto::SceneList list = co_await std::move(readList);
    for (const dto::Scene& entry : list.scenes) {
        // The list entry is enough for the name, so no scene has to be assembled. An id that the
        // list lacks is simply left out of the result.
        if (ids.contains(entry.id))
            names.insert(entry.id, LightSceneReader::nameOf(entry));
    }
    co_return names;
}

QCoro::Task<std::optional<QString>> RestLightSceneRepository::findLastTriggeredSceneId()
{
    auto self = shared_from_this();
    auto readList = m_sceneApi->getSceneList();
    const QString lastId = (co_await std::move(readList)).lastScene.id;
    if (lastId.isEmpty())
        co_return std::nullopt;
    co_return lastId;
}

QCoro::Task<int> RestLightSceneRepository::count()
{
    // m_sceneApi is used only before the suspension, so no reference to the repository is needed
    // here.
    auto readList = m_sceneApi->getSceneList();
    const dto::SceneList list = co_await std::move(readList);
    co_return int(list.scenes.size());
}

// The id is known only after createScene, so the icon follows as a tag in a second request. The
// returned scene has no scenarios, whatever was passed in, and its default flag is looked up in
// the list read before the creation.
QCoro::Task<LightScene> RestLightSceneRepository::create(LightScene scene)
{
    auto self = shared_from_this();
    auto readList = m_sceneApi->getSceneList();
    const dto::SceneList list = co_await std::move(readList);
    auto creating = m_sceneApi->createScene(scene.name().text());
    const QString id = co_await std::move(creating);
    foundation::OrderedSet<dto::Tag> tags;
    tags.insert(iconTag(scene.iconTag()));
    auto tagging = m_sceneApi->setSceneTags(id, tags);
    co_await std::move(tagging);
    co_return LightScene(
        scene.iconTag(), id, scene.name(), LightScene::Scenarios(), list.defaultScenes.contains(id));
}

QCoro::Task<> RestLightSceneRepository::deleteById(QString id)
{
    return m_sceneApi->deleteScene(std::move(id));
}

QCoro::Task<LightScene> RestLightSceneRepository::applyChangedAttributes(
    LightScene stored, LightScene updated)
{
    auto self = shared_from_this();
    if (stored.iconTag() != updated.iconTag()) {
        auto icon = writeIconTag(stored.id(), updated.iconTag());
        co_await std::move(icon);
    }
    if (stored.name() != updated.name()) {
        auto rename = m_sceneApi->renameScene(stored.id(), updated.name().text());
        co_await std::move(rename);
    }
    // Members go before the functions, so that a joining group has the scene before its memory for
    // it is put.
    auto members = writeMembers(stored, updated);
    const AggregatedGroupMapping::AggregatedGroups removed = co_await std::move(members);
    auto scenarios = writeScenarios(stored, updated);
    co_await std::move(scenarios);
    // Has to follow writeMembers: while this scene still contains a removed group, anyHasGroup
    // would find it there and the group would keep its HCL.
    auto hcl = removeHclOfGroupsInNoScene(removed);
    co_await std::move(hcl);
    if (stored.isDefault() != updated.isDefault()) {
        auto flag = writeDefaultFlag(stored.id(), updated.isDefault());
        co_await std::move(flag);
    }
    co_return updated;
}

QCoro::Task<> RestLightSceneRepository::writeIconTag(QString sceneId, QString icon)
{
    auto read = m_sceneApi->getSceneDetails(sceneId);
    const dto::Scene details = co_await std::move(read);
    // Starts from the tags the scene has now, because the write below hands over a set of tags and
    // not the icon alone.
    const QList<QString> tagStrings = dto::Tag::withTag(details.tagList, iconTag(icon));
    auto write = m_sceneApi->setSceneTags(sceneId, dto::TagsExtensions::fromTagStrings(tagStrings));
    co_await std::move(write);
}

// For stored groups A and B and updated groups B and C, A loses the scene in the group and in its
// task modules, C gets it, B is left alone, and A is returned. The modules of C are not handled
// here; the writer adds the scene to them when it writes their memories.
QCoro::Task<AggregatedGroupMapping::AggregatedGroups> RestLightSceneRepository::writeMembers(
    LightScene stored, LightScene updated)
{
    AggregatedGroupMapping::AggregatedGroups removedGroups;
    for (const QString& groupId : missingIn(stored.scenarios(), updated.scenarios())) {
        auto leave = m_groupApi->removeScene(groupId, stored.id());
        co_await std::move(leave);
        auto find = m_mapping->findByGroupId(groupId);
        const std::shared_ptr<AggregatedGroup> group = co_await std::move(find);
        auto modules = m_writer->removeFromModules(group, stored.id());
        co_await std::move(modules);
        removedGroups.append(group);
    }
    for (const QString& groupId : missingIn(updated.scenarios(), stored.scenarios())) {
        auto join = m_groupApi->addScene(groupId, stored.id());
        co_await std::move(join);
    }
    co_return removedGroups;
}

QCoro::Task<> RestLightSceneRepository::writeScenarios(LightScene stored, LightScene updated)
{
    // Groups that left the scene were already dealt with in writeMembers, so nothing remains to be
    // done here.
    if (updated.scenarios().isEmpty())
        co_return;
    auto find = m_mapping->findByGroupIds(keysOf(updated.scenarios()));
    const AggregatedGroupMapping::AggregatedGroups groups = co_await std::move(find);
    // Each group found is passed on, changed or not; the writer works out the difference from the
    // two lists of functions.
    for (const std::shared_ptr<AggregatedGroup>& group : groups) {
        auto write = m_writer->write(
            group, stored.id(), stored.functions(group->groupId()), updated.functions(group->groupId()));
        co_await std::move(write);
    }
}

QCoro::Task<> RestLightSceneRepository::removeHclOfGroupsInNoScene(
    AggregatedGroupMapping::AggregatedGroups removed)
{
    for (const std::shared_ptr<AggregatedGroup>& group : removed) {
        // Asked for anew for each group, so that the decision takes in what the preceding steps
        // changed.
        auto readAll = findAll();
        const SceneSet all = co_await std::move(readAll);
        if (anyHasGroup(all, group->groupId()))
            continue;
        auto remove = group->removeHcl();
        co_await std::move(remove);
    }
}

// setDefaultScenes takes the whole set of defaults, so changing one flag means sending the other
// defaults along. With scenes 1 and 2 as defaults, clearing 2 sends only 1, and setting 3 sends 1,
// 2 and 3.
QCoro::Task<> RestLightSceneRepository::writeDefaultFlag(QString sceneId, bool isDefault)
{
    auto readAll = findAll();
    const SceneSet all = co_await std::move(readAll);
    foundation::OrderedSet<QString> defaults;
    for (const LightScene& scene : all) {
        if (scene.isDefault() && scene.id() != sceneId)
            defaults.insert(scene.id());
    }
    if (isDefault)
        defaults.insert(sceneId);
    auto write = m_sceneApi->setDefaultScenes(defaults);
    co_await std::move(write);
}

QCoro::Task<> RestLightSceneRepository::fillTaskmoduleWithInactiveSceneMemories(
    QList<dto::TaskModule> taskModules)
{
    auto self = shared_from_this();
    // Read once, before the first memory is added, and used for all the modules.
    auto readAll = findAll();
    const SceneSet all = co_await std::move(readAll);
    for (const dto::TaskModule& module : taskModules) {
        auto fill = fillWithInactiveMemories(module, all);
        co_await std::move(fill);
    }
}

// The module's first output is taken as its group. If that group is in scenes 1, 2 and 3 and the
// module already has 2, memories are added for 1 and 3. A module without outputs is skipped.
QCoro::Task<> RestLightSceneRepository::fillWithInactiveMemories(dto::TaskModule module, SceneSet scenes)
{
    const std::optional<QString> groupId = firstOutputOf(module);
    if (!groupId)
        co_return;
    const QList<QString> held = sceneIdsOf(module);
    for (const LightScene& scene : scenes) {
        // addInactiveMemory does not look at what the module has, so this check is what keeps an
        // existing memory from being overwritten with an inactive one.
        if (!scene.scenarios().contains(*groupId) || held.contains(scene.id()))
            continue;
        auto add = m_writer->addInactiveMemory(idOf(module), scene.id());
        co_await std::move(add);
    }
}

} // namespace infra
