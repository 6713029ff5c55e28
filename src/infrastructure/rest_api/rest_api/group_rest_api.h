/*
 * Implements the group interface on top of BaseRestApi, whose constructors it takes over
 * unchanged. Single reads and writes map to one request, while membership changes and the light
 * parameter update gather their operations into a batch. Callers use the invalidations and reload
 * as with any IGroupRestApi; here they change nothing, and the next read asks the controller.
 */
#pragma once

#include "infrastructure/rest_api/rest_api/base_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"

namespace infra {

// The plain group client: one request (or one batch) per operation, no state.
class GroupRestApi : public BaseRestApi, public IGroupRestApi
{
public:
    using BaseRestApi::BaseRestApi;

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
    // An empty set is not treated specially: it leads to a batch without operations.
    QCoro::Task<> addDevicesToGroup(QString groupId, foundation::OrderedSet<QString> lightIds) override;
    QCoro::Task<> removeDevicesFromGroup(QString groupId, foundation::OrderedSet<QString> lightIds) override;
    // The result holds what was read back after the writes, keyed by state URL and not by group
    // ID, so a group can have up to three entries.
    QCoro::Task<QHash<QString, dto::Json>> updateLightParameters(
        foundation::OrderedSet<domain::Group> groups) override;

    // Empty because no group record is held that could become outdated.
    void invalidateIds(foundation::OrderedSet<QString>) override { }
    void invalidateGroupRecords(QString) override { }
    void invalidateAll() override { }
    QCoro::Task<> reload() override;
};

} // namespace infra
