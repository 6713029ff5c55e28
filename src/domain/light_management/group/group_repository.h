#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/mixins/count_mixin.h"
#include "domain/light_management/mixins/create_mixin.h"
#include "domain/light_management/mixins/delete_mixin.h"
#include "domain/light_management/mixins/find_all_mixin.h"
#include "domain/light_management/mixins/update_mixin.h"
#include "domain/repositories/reactive_repository.h"
#include "foundation/containers/shared_value.h"

#include <QCoro/QCoroTask>
#include <QMultiHash>
#include <QStringList>

#include <optional>
#include <span>

namespace domain {

// The light groups of the controller as an observable set. Its update reads the stored group again and
// writes only what changed; an equal group causes no write.
class GroupRepository : public ReactiveRepository<Group>,
                        public FindAllMixin<Group>,
                        public UpdateMixin<Group>,
                        public CreateMixin<Group>,
                        public DeleteMixin<Group>,
                        public CountMixin<Group>
{
public:
    using GroupSet = foundation::OrderedSet<Group>;

    using UpdateMixin<Group>::update;
    // Both bases ask for the same write of the difference; one implementation serves both.
    QCoro::Task<Group> applyChangedAttributes(Group stored, Group updated) override = 0;

    // The held groups that share at least one device id with `ids`, without asking the controller.
    GroupSet getByDeviceIds(const Group::Ids& ids) const;
    // The same for ids that may repeat: the relations list those of each of a room's positions.
    GroupSet getByDeviceIdList(std::span<const QString> ids) const;
    // The held groups that hold the device, without asking the controller.
    GroupSet getByDeviceId(const QString& id) const;
    // getByDeviceIds as one shared set for each distinct answer while the held groups stay the same: a floor
    // plan asks for the groups of each of thousands of devices, most of which answer alike.
    foundation::SharedValue<GroupSet> sharedGroupsOf(const Group::Ids& ids) const;

    // The group as the controller holds it now, also after another client changed it; `group` itself when
    // the controller no longer has it.
    virtual QCoro::Task<Group> findStored(Group group);
    virtual QCoro::Task<GroupSet> findByRequiredFeatures(FeatureSet features) = 0;
    virtual QCoro::Task<GroupSet> findByDeviceId(QString id) = 0;
    virtual QCoro::Task<QStringList> fetchGroupNames() = 0;
    // Writes the light parameters of the groups and merges them into the set.
    virtual QCoro::Task<> updateGroupsLightParameters(GroupSet groups) = 0;

private:
    // Where the groups that hold each device id sit in the current set, made on the first look-up after a
    // change: a floor plan looks up the groups of thousands of devices at a time.
    const QMultiHash<QString, qsizetype>& placesOfDevices() const;
    // Where the groups that hold any of `ids` sit in the current set: ascending, each once.
    QList<qsizetype> placesOfAny(std::span<const QString> ids) const;
    GroupSet groupsAt(const QList<qsizetype>& places) const;

    mutable QMultiHash<QString, qsizetype> m_placesOfDevices;
    mutable std::optional<quint64> m_devicesIndexedAt;
    // The shared answers, by the places they hold; renewed with the index.
    mutable QHash<QList<qsizetype>, foundation::SharedValue<GroupSet>> m_sharedSets;
};

} // namespace domain
