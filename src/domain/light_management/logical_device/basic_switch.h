#pragma once

#include "domain/light_management/entity/entity_extensions.h"
#include "domain/light_management/events/observable_object.h"
#include "domain/light_management/logical_device/button_state.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/logical_device/switch_function.h"
#include "foundation/containers/ordered_set.h"

#include <optional>

namespace domain {

// One push-button input. A switch in a group function holds group ids only, a scene switch scene ids
// only, an inactive one neither. It has no features.
class BasicSwitch : public LogicalDevice, public ObservableObject
{
public:
    using Ids = foundation::OrderedSet<QString>;

    BasicSwitch(Ids groupIds, QString id, Name name, Ids sceneIds, ButtonState buttonState,
        SwitchFunction switchFunction);

    const Ids& groupIds() const { return m_groupIds; }
    const Ids& sceneIds() const { return m_sceneIds; }
    ButtonState buttonState() const { return m_buttonState; }
    SwitchFunction switchFunction() const { return m_switchFunction; }

    // Another function starts without groups and scenes; the same function keeps them.
    BasicSwitch setSwitchFunction(SwitchFunction function) const;

    // The ids of the given groups (entities with an id); throws DomainErrorException(wrongConfiguration)
    // unless the function drives groups.
    template <typename Groups> BasicSwitch setGroups(const Groups& groups) const
    {
        return withGroupIds(idsOf(groups));
    }
    // The ids of the given scenes; throws DomainErrorException(wrongConfiguration) unless a scene function.
    template <typename Scenes> BasicSwitch setScenes(const Scenes& scenes) const
    {
        return withSceneIds(idsOf(scenes));
    }

    bool isCurrentlyPressed() const;

    QString toString() const override;

protected:
    bool equals(const LogicalDevice& other) const override;
    size_t hash(size_t seed) const override;

private:
    template <typename Entities> static Ids idsOf(const Entities& entities)
    {
        Ids ids;
        for (const auto& entity : entities)
            ids.insert(entity_detail::idOf(entity));
        return ids;
    }

    BasicSwitch withGroupIds(Ids groupIds) const;
    BasicSwitch withSceneIds(Ids sceneIds) const;
    BasicSwitch copyWith(std::optional<Ids> newGroupIds, std::optional<Ids> newSceneIds,
        std::optional<SwitchFunction> newSwitchFunction) const;

    Ids m_groupIds;
    Ids m_sceneIds;
    ButtonState m_buttonState;
    SwitchFunction m_switchFunction;
};

} // namespace domain
