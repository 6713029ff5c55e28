/*
 * Puts a cache in front of a plain scene client. Reads ask the matching cache and hand it a loader
 * that calls the plain client. Writes go straight to the plain client and are wrapped so that the
 * entries they touch are dropped once the write has ended, whether it succeeded or threw. The
 * caches can also be filled in bulk from a configuration map, where each list is parsed first
 * because it names the objects to look up next. Write tasks and fill steps share ownership of the
 * caches, so neither needs the client object to stay alive.
 */
#include "infrastructure/rest_api/cached_rest_api/cached_scene_rest_api.h"

#include "infrastructure/rest_api/cached_rest_api/cached_write.h"
#include "infrastructure/rest_api/cached_rest_api/configuration_map.h"

namespace infra {
namespace {

// These paths double as keys into the configuration map and are compared exactly, so they carry no
// leading or trailing slash.
const QString scenesPath = QStringLiteral("rest/devices/scenes");
const QString callersPath = QStringLiteral("rest/devices/scenes/scenecallers");

// Each alternative of the variant must have an `id` of one common type, or std::visit does not
// compile. The lambda returns a copy, so the result does not depend on `caller` staying alive.
QString sceneCallerId(const dto::SceneCaller& caller)
{
    return std::visit([](const auto& variant) { return variant.id; }, caller);
}

QString urlOf(const dto::SceneCaller& caller)
{
    return std::visit([](const auto& variant) { return variant.url; }, caller);
}

} // namespace

CachedSceneRestApi::CachedSceneRestApi(std::shared_ptr<ISceneRestApi> restApi)
    : m_restApi(std::move(restApi))
{
}

// The list goes in both cases. With "7" only the details of scene 7 go with it and other scenes
// stay cached; with an empty id all details go.
void CachedSceneRestApi::Caches::dropScenes(const QString& sceneId)
{
    sceneList.invalidate();
    if (sceneId.isEmpty())
        sceneDetails.invalidate();
    else
        sceneDetails.invalidateById(sceneId);
}

void CachedSceneRestApi::Caches::dropCallers(const QString& callerId)
{
    sceneCallerList.invalidate();
    if (callerId.isEmpty())
        sceneCaller.invalidate();
    else
        sceneCaller.invalidateById(callerId);
}

// The loader holds its own shared_ptr to the plain client instead of capturing `this`, so it stays
// usable if this object is destroyed first.
QCoro::Task<dto::SceneList> CachedSceneRestApi::getSceneList()
{
    return m_caches->sceneList.get([api = m_restApi] { return api->getSceneList(); }).value();
}

QCoro::Task<dto::Scene> CachedSceneRestApi::getSceneDetails(QString sceneId)
{
    return m_caches->sceneDetails
        .get([api = m_restApi](const QString& id) { return api->getSceneDetails(id); }, sceneId)
        .value();
}

QCoro::Task<dto::SceneCallerList> CachedSceneRestApi::getSceneCallerList()
{
    return m_caches->sceneCallerList.get([api = m_restApi] { return api->getSceneCallerList(); }).value();
}

QCoro::Task<dto::SceneCaller> CachedSceneRestApi::getSceneCaller(QString callerId)
{
    return m_caches->sceneCaller
        .get([api = m_restApi](const QString& id) { return api->getSceneCaller(id); }, callerId)
        .value();
}

QCoro::Task<QString> CachedSceneRestApi::createScene(QString name)
{
    // `Caches` has to be spelled out: it cannot be deduced from a lambda passed where a
    // std::function is expected.
    return cached_write::createdThenDrop<Caches>(
        m_caches, m_restApi->createScene(name), [](Caches& caches) { caches.sceneList.invalidate(); });
}

// The drop step runs after this function has returned, so it captures `sceneId` by copy; a
// reference would dangle.
QCoro::Task<> CachedSceneRestApi::renameScene(QString sceneId, QString name)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->renameScene(sceneId, name),
        [sceneId](Caches& caches) { caches.dropScenes(sceneId); });
}

QCoro::Task<> CachedSceneRestApi::deleteScene(QString sceneId)
{
    return cached_write::thenDrop<Caches>(
        m_caches, m_restApi->deleteScene(sceneId), [sceneId](Caches& caches) { caches.dropScenes(sceneId); });
}

// The ids are moved into the request and play no part in the drop. Dropping only those ids would
// keep cached details of scenes outside the new set, so all details go.
QCoro::Task<> CachedSceneRestApi::setDefaultScenes(foundation::OrderedSet<QString> sceneIds)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->setDefaultScenes(std::move(sceneIds)),
        [](Caches& caches) { caches.dropScenes(QString()); });
}

// Drops the details of this one scene and keeps the scene list. `sceneId` is copied into the
// request, not moved, because the drop step needs it as well.
QCoro::Task<> CachedSceneRestApi::setSceneTags(QString sceneId, foundation::OrderedSet<dto::Tag> tags)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->setSceneTags(sceneId, std::move(tags)),
        [sceneId](Caches& caches) { caches.sceneDetails.invalidateById(sceneId); });
}

QCoro::Task<> CachedSceneRestApi::callScene(QString sceneId)
{
    // The scene list carries the last called scene.
    return cached_write::thenDrop<Caches>(
        m_caches, m_restApi->callScene(sceneId), [](Caches& caches) { caches.sceneList.invalidate(); });
}

// Only the caller list is dropped, also when the creation throws; entries of existing callers stay
// cached.
QCoro::Task<QString> CachedSceneRestApi::createCaller(QString callerType, QString name)
{
    return cached_write::createdThenDrop<Caches>(m_caches, m_restApi->createCaller(callerType, name),
        [](Caches& caches) { caches.sceneCallerList.invalidate(); });
}

QCoro::Task<> CachedSceneRestApi::deleteCaller(QString callerId)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->deleteCaller(callerId),
        [callerId](Caches& caches) { caches.dropCallers(callerId); });
}

QCoro::Task<> CachedSceneRestApi::activateCaller(QString callerId)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->activateCaller(callerId),
        [callerId](Caches& caches) { caches.dropCallers(callerId); });
}

QCoro::Task<> CachedSceneRestApi::setCallerSwitchInput(QString callerId, QString switchId)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->setCallerSwitchInput(callerId, switchId),
        [callerId](Caches& caches) { caches.dropCallers(callerId); });
}

// `sceneId` is only forwarded. The change counts as one to the caller, so the scene caches are
// left alone.
QCoro::Task<> CachedSceneRestApi::addSceneCallerOutput(QString callerId, QString sceneId)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->addSceneCallerOutput(callerId, sceneId),
        [callerId](Caches& caches) { caches.dropCallers(callerId); });
}

QCoro::Task<> CachedSceneRestApi::removeSceneCallerOutput(QString callerId, QString sceneId)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->removeSceneCallerOutput(callerId, sceneId),
        [callerId](Caches& caches) { caches.dropCallers(callerId); });
}

// The empty ids select the drop-everything branch of both helpers, which covers all four caches.
void CachedSceneRestApi::invalidateAll()
{
    m_caches->dropScenes(QString());
    m_caches->dropCallers(QString());
}

// The reader borrows `configuration` by reference, while the steps passed to `fill.then` capture
// the parsed values and the shared caches by value. A listed scene or caller without an object in
// the configuration makes requiredObject throw.
CacheFill CachedSceneRestApi::readShowChildren(const ConfigurationEntries& configuration) const
{
    return CacheFill::read([caches = m_caches, &configuration](CacheFill& fill) {
        auto scenes
            = dto::fromJson<dto::SceneList>(configuration_map::requiredObject(configuration, scenesPath));
        // Captures a copy of the list, since the loop below still walks the original.
        fill.then([caches, scenes] { caches->sceneList.set(scenes); });
        QHash<QString, dto::Scene> sceneDetails;
        for (const dto::Scene& scene : std::as_const(scenes.scenes)) {
            // A scene with id "7" is looked up under "rest/devices/scenes/7".
            sceneDetails.insert(scene.id,
                dto::fromJson<dto::Scene>(
                    configuration_map::requiredObject(configuration, scenesPath + u'/' + scene.id)));
        }
        // The init capture converts the parsed scenes when the step is created, so the step itself
        // only has to swap the entries in.
        fill.then([caches, entries = MultipleDtoCache<dto::Scene>::finishedEntries(std::move(sceneDetails))] {
            caches->sceneDetails.replaceAll(entries);
        });

        auto callers = dto::fromJson<dto::SceneCallerList>(
            configuration_map::requiredObject(configuration, callersPath));
        fill.then([caches, callers] { caches->sceneCallerList.set(callers); });
        QHash<QString, dto::SceneCaller> sceneCallers;
        for (const dto::SceneCaller& caller : std::as_const(callers.callers)) {
            // Unlike scenes, a caller is found under the url its list entry carries, which must
            // match a configuration key exactly. If two entries share an id, the later one
            // replaces the earlier.
            sceneCallers.insert(sceneCallerId(caller),
                dto::fromJson<dto::SceneCaller>(
                    configuration_map::requiredObject(configuration, urlOf(caller))));
        }
        fill.then(
            [caches, entries = MultipleDtoCache<dto::SceneCaller>::finishedEntries(std::move(sceneCallers))] {
                caches->sceneCaller.replaceAll(entries);
            });
    });
}

} // namespace infra
