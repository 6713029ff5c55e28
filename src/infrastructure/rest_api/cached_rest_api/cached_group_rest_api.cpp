/*
 * Serves group reads from caches, passes writes on to the wrapped client together with a lambda
 * that drops the entries the write touches, and can fill many entries from one JSON answer. A
 * single read asks the wrapped client through a loader handed to the cache. Bulk fills run in two
 * phases: values are looked up by path and converted into a CacheFill, and store() is called on
 * that afterwards. Closures and static coroutines hold the shared Caches block instead of the
 * object itself, so they stay valid if the object is destroyed while a request is out.
 */
#include "infrastructure/rest_api/cached_rest_api/cached_group_rest_api.h"

#include "infrastructure/rest_api/cached_rest_api/cached_write.h"
#include "infrastructure/rest_api/cached_rest_api/configuration_map.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"

namespace infra {
namespace {

// Both the subtree that a reload requests and the path under which the group list is looked up in
// the answer; configurationPath builds each group's paths on it.
const QString groupsPath = QStringLiteral("rest/devices/lights/groups");

// The members of the whole-configuration answer carry the controller's own paths, ids unescaped.
QString configurationPath(const QString& groupId, const char* suffix)
{
    // For group 5 and the suffix "/onoff" this gives rest/devices/lights/groups/5/onoff; an empty
    // suffix gives the path of the group's own object.
    return groupsPath + u'/' + groupId + QLatin1String(suffix);
}

// The read-backs of a batch are keyed by the paths sent, ids escaped.
QString requestPath(const QString& groupId, const char* suffix)
{
    // The suffix is appended as it stands, so its leading slash remains a path separator.
    return rest_uri::lightGroupUri(groupId) + QLatin1String(suffix);
}

// Queues one cache entry for replacement. The member pointer picks the cache and thereby the DTO
// type T, so one function serves all four per-group caches. The JSON is converted while the
// closure is being built, so a conversion that throws does so before this entry's step is queued.
// The closure owns its value and a reference to the caches, and depends on neither the answers nor
// the caller's locals.
template <typename Caches, typename T>
void readEntry(const std::shared_ptr<Caches>& caches, MultipleDtoCache<T> Caches::*cache,
    const QString& groupId, const ConfigurationEntries& answers, const QString& path, CacheFill& fill)
{
    // An answer without this path queues nothing, which leaves whatever the cache holds for the
    // group as it is.
    if (const dto::Json* object = configuration_map::optionalObject(answers, path)) {
        fill.then([caches, cache, groupId, value = dto::fromJson<T>(*object)] {
            ((*caches).*cache).put(groupId, value);
        });
    }
}

// Turns the hash of read-back answers into one JSON object keyed by path, the shape that
// ConfigurationEntries is built from.
dto::Json toObject(const QHash<QString, dto::Json>& answers)
{
    // Starting from an explicit object makes an empty hash yield an empty object instead of a null
    // value.
    dto::Json object = dto::Json::object();
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        object[it.key().toStdString()] = it.value();
    return object;
}

} // namespace

CachedGroupRestApi::CachedGroupRestApi(std::shared_ptr<IGroupRestApi> restApi,
    std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : m_restApi(std::move(restApi))
    , m_restCaller(std::move(restCaller))
    , m_apiUtils(std::move(apiUtils))
{
}

void CachedGroupRestApi::Caches::dropStates(const QString& groupId)
{
    groupOnOff.invalidateById(groupId);
    groupLevelControl.invalidateById(groupId);
    groupColorControl.invalidateById(groupId);
}

// The list is a single value, so a change to one group drops it for all groups, while the
// information goes for this id only.
void CachedGroupRestApi::Caches::dropInformationAndList(const QString& groupId)
{
    groupInformation.invalidateById(groupId);
    groupList.invalidate();
}

// Drops just the states a batch sets: a group whose light parameters carry only a brightness loses
// its level control entry and keeps its on/off and color entries.
void CachedGroupRestApi::Caches::dropWrittenStates(const foundation::OrderedSet<domain::Group>& groups)
{
    for (const domain::Group& group : groups) {
        if (group.lightParameter().onState())
            groupOnOff.invalidateById(group.id());
        if (group.lightParameter().brightness())
            groupLevelControl.invalidateById(group.id());
        if (group.lightParameter().colorTemperature())
            groupColorControl.invalidateById(group.id());
    }
}

// Looks up four paths per group, each independently of the others, so a partial answer refills
// just the parts it holds. The caller's pathOf must build paths in the same form as the keys of
// the answers, or the lookups find nothing.
void CachedGroupRestApi::Caches::readEntries(const std::shared_ptr<Caches>& caches,
    const QList<QString>& groupIds, const ConfigurationEntries& answers, PathOf pathOf, CacheFill& fill)
{
    for (const QString& groupId : groupIds) {
        readEntry(caches, &Caches::groupInformation, groupId, answers, pathOf(groupId, ""), fill);
        readEntry(
            caches, &Caches::groupLevelControl, groupId, answers, pathOf(groupId, "/levelcontrol"), fill);
        readEntry(caches, &Caches::groupOnOff, groupId, answers, pathOf(groupId, "/onoff"), fill);
        readEntry(
            caches, &Caches::groupColorControl, groupId, answers, pathOf(groupId, "/colorcontrol"), fill);
    }
}

// Reads the group list first, because its ids decide which per-group paths are looked up. Entries
// cached under ids that the list does not name are left alone.
void CachedGroupRestApi::Caches::read(
    const std::shared_ptr<Caches>& caches, const ConfigurationEntries& configuration, CacheFill& fill)
{
    auto list = dto::fromJson<dto::GroupList>(configuration_map::requiredObject(configuration, groupsPath));
    // The list is copied into the closure because the loop below still walks it.
    fill.then([caches, list] { caches->groupList.set(list); });
    QList<QString> groupIds;
    for (const dto::Group& group : list.groups)
        groupIds.append(group.id);
    readEntries(caches, groupIds, configuration, &configurationPath, fill);
}

// The loader captures the wrapped client and not this object, so it can still run after this
// object is gone. The per-id getters below do the same and receive the id from the cache.
QCoro::Task<dto::GroupList> CachedGroupRestApi::getGroupList()
{
    return m_caches->groupList.get([api = m_restApi] { return api->getGroupList(); }).value();
}

QCoro::Task<dto::GroupInformation> CachedGroupRestApi::getGroupInformation(QString groupId)
{
    return m_caches->groupInformation
        .get([api = m_restApi](const QString& id) { return api->getGroupInformation(id); }, groupId)
        .value();
}

QCoro::Task<dto::LightParameterOnOff> CachedGroupRestApi::getGroupOnOff(QString groupId)
{
    return m_caches->groupOnOff
        .get([api = m_restApi](const QString& id) { return api->getGroupOnOff(id); }, groupId)
        .value();
}

QCoro::Task<dto::LightParameterLevelControl> CachedGroupRestApi::getGroupLevelControl(QString groupId)
{
    return m_caches->groupLevelControl
        .get([api = m_restApi](const QString& id) { return api->getGroupLevelControl(id); }, groupId)
        .value();
}

QCoro::Task<dto::LightParameterColorControl> CachedGroupRestApi::getGroupColorControl(QString groupId)
{
    return m_caches->groupColorControl
        .get([api = m_restApi](const QString& id) { return api->getGroupColorControl(id); }, groupId)
        .value();
}

// Just the list is dropped: the entries cached by id belong to groups that existed before.
QCoro::Task<QString> CachedGroupRestApi::addGroup(QString name)
{
    return cached_write::createdThenDrop<Caches>(
        m_caches, m_restApi->addGroup(name), [](Caches& caches) { caches.groupList.invalidate(); });
}

QCoro::Task<> CachedGroupRestApi::renameGroup(QString groupId, QString name)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->renameGroup(groupId, name),
        [groupId](Caches& caches) { caches.dropInformationAndList(groupId); });
}

QCoro::Task<> CachedGroupRestApi::deleteGroup(QString groupId)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->deleteGroup(groupId),
        [groupId](Caches& caches) { caches.dropInformationAndList(groupId); });
}

// The group information is dropped along with the written state, so the next read of either one
// asks the wrapped client again. The brightness and color temperature writes follow the same
// pattern with their own state cache.
QCoro::Task<> CachedGroupRestApi::putGroupOnState(QString groupId, bool on)
{
    return cached_write::thenDrop<Caches>(
        m_caches, m_restApi->putGroupOnState(groupId, on), [groupId](Caches& caches) {
            caches.groupOnOff.invalidateById(groupId);
            caches.groupInformation.invalidateById(groupId);
        });
}

QCoro::Task<> CachedGroupRestApi::putGroupBrightness(QString groupId, int level)
{
    return cached_write::thenDrop<Caches>(
        m_caches, m_restApi->putGroupBrightness(groupId, level), [groupId](Caches& caches) {
            caches.groupLevelControl.invalidateById(groupId);
            caches.groupInformation.invalidateById(groupId);
        });
}

QCoro::Task<> CachedGroupRestApi::putGroupColorTemperature(QString groupId, int kelvin)
{
    return cached_write::thenDrop<Caches>(
        m_caches, m_restApi->putGroupColorTemperature(groupId, kelvin), [groupId](Caches& caches) {
            caches.groupColorControl.invalidateById(groupId);
            caches.groupInformation.invalidateById(groupId);
        });
}

// Scene changes, like scene memory and tag writes below, drop the group's information but keep its
// states and the list.
QCoro::Task<> CachedGroupRestApi::addScene(QString groupId, QString sceneId)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->addScene(groupId, sceneId),
        [groupId](Caches& caches) { caches.groupInformation.invalidateById(groupId); });
}

QCoro::Task<> CachedGroupRestApi::removeScene(QString groupId, QString sceneId)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->removeScene(groupId, sceneId),
        [groupId](Caches& caches) { caches.groupInformation.invalidateById(groupId); });
}

QCoro::Task<> CachedGroupRestApi::putSceneMemory(QString groupId, QString sceneId, dto::Json sceneMemory)
{
    return cached_write::thenDrop<Caches>(m_caches,
        m_restApi->putSceneMemory(groupId, sceneId, std::move(sceneMemory)),
        [groupId](Caches& caches) { caches.groupInformation.invalidateById(groupId); });
}

QCoro::Task<> CachedGroupRestApi::setGroupTags(QString groupId, foundation::OrderedSet<dto::Tag> tags)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->setGroupTags(groupId, std::move(tags)),
        [groupId](Caches& caches) { caches.groupInformation.invalidateById(groupId); });
}

// New members affect all five caches: the group's three states, its information and the list.
QCoro::Task<> CachedGroupRestApi::addDevicesToGroup(QString groupId, foundation::OrderedSet<QString> lightIds)
{
    return cached_write::thenDrop<Caches>(
        m_caches, m_restApi->addDevicesToGroup(groupId, std::move(lightIds)), [groupId](Caches& caches) {
            caches.dropStates(groupId);
            caches.dropInformationAndList(groupId);
        });
}

QCoro::Task<> CachedGroupRestApi::removeDevicesFromGroup(
    QString groupId, foundation::OrderedSet<QString> lightIds)
{
    return cached_write::thenDrop<Caches>(m_caches,
        m_restApi->removeDevicesFromGroup(groupId, std::move(lightIds)),
        [groupId](Caches& caches) { caches.dropInformationAndList(groupId); });
}

QCoro::Task<QHash<QString, dto::Json>> CachedGroupRestApi::updateLightParameters(
    foundation::OrderedSet<domain::Group> groups)
{
    // The states written are dropped first and refilled only from the read-back answers: after a failure
    // none of them is shown as current.
    m_caches->dropWrittenStates(groups);
    return updateAndRefill(m_caches, m_restApi, std::move(groups));
}

// A static coroutine with its arguments taken by value, so the frame owns the caches, the client
// and the groups across the suspension.
QCoro::Task<QHash<QString, dto::Json>> CachedGroupRestApi::updateAndRefill(std::shared_ptr<Caches> caches,
    std::shared_ptr<IGroupRestApi> restApi, foundation::OrderedSet<domain::Group> groups)
{
    QList<QString> groupIds;
    for (const domain::Group& group : groups)
        groupIds.append(group.id());
    // The groups are copied and not moved into the call, because the catch block still needs them
    // to know which states to drop.
    auto written = restApi->updateLightParameters(groups);
    QHash<QString, dto::Json> answers;
    try {
        answers = co_await std::move(written);
    } catch (...) {
        // A read that ran while the batch was out may have stored a state from before it.
        caches->dropWrittenStates(groups);
        // Rethrowing passes the failure to the awaiting caller and skips the refill below.
        throw;
    }
    // Kept as a named local declared before the entries built from it, so it outlives them.
    const dto::Json readBack = toObject(answers);
    const ConfigurationEntries entries(readBack);
    // If the answers for a group hold only its "/levelcontrol" path, only that entry is refilled;
    // a dropped on/off state stays dropped until the next read fetches it.
    CacheFill::read([&caches, &groupIds, &entries](CacheFill& fill) {
        Caches::readEntries(caches, groupIds, entries, &requestPath, fill);
    }).store();
    co_return QHash<QString, dto::Json>();
}

// Drops the three states of each group but keeps its information and the list;
// invalidateGroupRecords drops those as well.
void CachedGroupRestApi::invalidateIds(foundation::OrderedSet<QString> groupIds)
{
    for (const QString& groupId : groupIds)
        m_caches->dropStates(groupId);
}

void CachedGroupRestApi::invalidateGroupRecords(QString groupId)
{
    m_caches->dropStates(groupId);
    m_caches->dropInformationAndList(groupId);
}

void CachedGroupRestApi::invalidateAll()
{
    m_caches->groupList.invalidate();
    m_caches->groupInformation.invalidate();
    m_caches->groupOnOff.invalidate();
    m_caches->groupLevelControl.invalidate();
    m_caches->groupColorControl.invalidate();
}

QCoro::Task<> CachedGroupRestApi::reload()
{
    return reloadInto(m_caches, m_restCaller, m_apiUtils);
}

// Nothing is invalidated beforehand: the caches keep their old values while the request is out,
// and a failed request leaves them untouched because the exception passes before any fill is read.
QCoro::Task<> CachedGroupRestApi::reloadInto(std::shared_ptr<Caches> caches,
    std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
{
    auto read = configuration_map::readSubtree(std::move(restCaller), std::move(apiUtils), groupsPath);
    const dto::Json configuration = co_await std::move(read);
    const ConfigurationEntries entries(configuration);
    CacheFill::read([&caches, &entries](CacheFill& fill) { Caches::read(caches, entries, fill); }).store();
}

// Returns the fill without calling store(), unlike reloadInto, so the caches change only once the
// caller stores it. The method can be const because it only copies the pointer to the caches.
CacheFill CachedGroupRestApi::readShowChildren(const ConfigurationEntries& configuration) const
{
    return CacheFill::read(
        [caches = m_caches, &configuration](CacheFill& fill) { Caches::read(caches, configuration, fill); });
}

} // namespace infra
