/*
 * Declares a caching layer over a group client, with one single-value cache for the group list and
 * four caches keyed by group id for the information and the on/off, level and color states. All
 * methods work on one shared Caches block, which static coroutines and queued fills keep alive by
 * holding its pointer. A reload, a configuration handed in and the read-back of a batch all refill
 * the per-group caches through the same reader, differing in the function that builds the paths.
 */
#pragma once

#include "infrastructure/rest_api/cached_rest_api/i_cachable_api.h"
#include "infrastructure/rest_api/cached_rest_api/multiple_dto_cache.h"
#include "infrastructure/rest_api/cached_rest_api/single_dto_cache.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <memory>

namespace infra {

// The group client the rest of the system sees: reads come from caches, writes go to the plain client
// and then drop the entries they made stale.
class CachedGroupRestApi : public IGroupRestApi, public ICachableApi
{
public:
    // The caller and the utilities are used for the bulk reload only; single reads and writes go
    // through restApi.
    CachedGroupRestApi(std::shared_ptr<IGroupRestApi> restApi, std::shared_ptr<IRestCaller> restCaller,
        std::shared_ptr<ApiUtils> apiUtils);

    QCoro::Task<dto::GroupList> getGroupList() override;
    QCoro::Task<dto::GroupInformation> getGroupInformation(QString groupId) override;
    QCoro::Task<QString> addGroup(QString name) override;
    QCoro::Task<> renameGroup(QString groupId, QString name) override;
    QCoro::Task<> deleteGroup(QString groupId) override;
    QCoro::Task<dto::LightParameterOnOff> getGroupOnOff(QString groupId) override;
    QCoro::Task<dto::LightParameterLevelControl> getGroupLevelControl(QString groupId) override;
    QCoro::Task<dto::LightParameterColorControl> getGroupColorControl(QString groupId) override;
    QCoro::Task<> putGroupOnState(QString groupId, bool on) override;
    QCoro::Task<> putGroupBrightness(QString groupId, int level) override;
    QCoro::Task<> putGroupColorTemperature(QString groupId, int kelvin) override;
    QCoro::Task<> addScene(QString groupId, QString sceneId) override;
    QCoro::Task<> removeScene(QString groupId, QString sceneId) override;
    QCoro::Task<> putSceneMemory(QString groupId, QString sceneId, dto::Json sceneMemory) override;
    QCoro::Task<> setGroupTags(QString groupId, foundation::OrderedSet<dto::Tag> tags) override;
    QCoro::Task<> addDevicesToGroup(QString groupId, foundation::OrderedSet<QString> lightIds) override;
    QCoro::Task<> removeDevicesFromGroup(QString groupId, foundation::OrderedSet<QString> lightIds) override;
    // Refills the written groups' states from the read-back answers; returns an empty map.
    QCoro::Task<QHash<QString, dto::Json>> updateLightParameters(
        foundation::OrderedSet<domain::Group> groups) override;

    // Affects the on/off, level and color states only, so a following getGroupInformation may
    // still be answered from the cache.
    void invalidateIds(foundation::OrderedSet<QString> groupIds) override;
    void invalidateGroupRecords(QString groupId) override;
    void invalidateAll() override;
    // Fetches the groups subtree in one request and replaces the entries found in it, without
    // dropping the old ones first.
    QCoro::Task<> reload() override;
    // Prepares the same entries as reload, but from a configuration the caller already has, and
    // leaves storing them to the caller.
    CacheFill readShowChildren(const ConfigurationEntries& configuration) const override;

private:
    // Kept apart from the class so that a running coroutine or a pending fill can own the caches
    // without owning the client object.
    struct Caches
    {
        SingleDtoCache<dto::GroupList> groupList;
        MultipleDtoCache<dto::GroupInformation> groupInformation;
        MultipleDtoCache<dto::LightParameterOnOff> groupOnOff;
        MultipleDtoCache<dto::LightParameterLevelControl> groupLevelControl;
        MultipleDtoCache<dto::LightParameterColorControl> groupColorControl;

        // The path of a group's object (suffix "") or of one of its states ("/onoff", ...).
        using PathOf = QString (*)(const QString& groupId, const char* suffix);

        void dropStates(const QString& groupId);
        void dropInformationAndList(const QString& groupId);
        // Called before a batch is sent and again if it fails, so it must tolerate entries that
        // are already gone.
        void dropWrittenStates(const foundation::OrderedSet<domain::Group>& groups);
        // Reads the entries of each group whose object `answers` holds (path -> JSON object), to replace
        // them.
        static void readEntries(const std::shared_ptr<Caches>& caches, const QList<QString>& groupIds,
            const ConfigurationEntries& answers, PathOf pathOf, CacheFill& fill);
        // Expects the configuration to contain the group list, since the ids for readEntries come
        // from it.
        static void read(const std::shared_ptr<Caches>& caches, const ConfigurationEntries& configuration,
            CacheFill& fill);
    };

    // Static, like updateAndRefill, so that no coroutine frame depends on this; whatever is needed
    // after a suspension must be passed in by value.
    static QCoro::Task<> reloadInto(std::shared_ptr<Caches> caches, std::shared_ptr<IRestCaller> restCaller,
        std::shared_ptr<ApiUtils> apiUtils);
    static QCoro::Task<QHash<QString, dto::Json>> updateAndRefill(std::shared_ptr<Caches> caches,
        std::shared_ptr<IGroupRestApi> restApi, foundation::OrderedSet<domain::Group> groups);

    std::shared_ptr<IGroupRestApi> m_restApi;
    std::shared_ptr<IRestCaller> m_restCaller;
    std::shared_ptr<ApiUtils> m_apiUtils;
    // Created with the object and shared from then on; the pointer itself is not reassigned by the
    // methods, which change the contents instead.
    std::shared_ptr<Caches> m_caches = std::make_shared<Caches>();
};

} // namespace infra
