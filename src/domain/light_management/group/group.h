#pragma once

#include "domain/light_management/device_features/feature_set.h"
#include "domain/light_management/entity/entity.h"
#include "domain/light_management/light_function/light_function_state.h"
#include "domain/light_management/light_function/light_function_type.h"
#include "domain/light_management/light_parameter/light_parameter.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/name_parameter/group_name.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/containers/shared_value.h"

#include <optional>

namespace domain {

// A light group: the lights the controller switches, dims and colours together, with the push-buttons and
// sensors assigned to it. Never changed in place; every operation returns a new group. Two groups holding
// the same ids split differently between lights, sensors and switches are equal, and the emergency lights
// take no part in equality.
class Group : public Entity
{
public:
    using Ids = foundation::OrderedSet<QString>;
    using LightFunctionStates = foundation::OrderedMap<LightFunctionType, LightFunctionState>;
    using Devices = foundation::OrderedSet<LogicalDeviceValue>;

    struct Fields
    {
        QString id;
        GroupName name;
        // All lights of the group, emergency lights included.
        Ids lightIds = {};
        Ids sensorIds = {};
        Ids switchIds = {};
        // The emergency lights among lightIds.
        Ids emergencyLightIds = {};
        FeatureSet supportedFeatures = {};
        LightParameter lightParameter = {};
        LightFunctionStates lightFunctionStates = {};
        // The user's colour mark; -1 for none.
        int color = noColor;
    };

    struct Changes
    {
        std::optional<int> newColor = std::nullopt;
        std::optional<LightFunctionStates> newLightFunctionStates = std::nullopt;
        std::optional<Ids> newLightIds = std::nullopt;
        std::optional<LightParameter> newLightParameter = std::nullopt;
        std::optional<GroupName> newName = std::nullopt;
        std::optional<Ids> newSensorIds = std::nullopt;
        std::optional<FeatureSet> newSupportedFeatures = std::nullopt;
        std::optional<Ids> newSwitchIds = std::nullopt;
    };

    static constexpr int noColor = -1;

    explicit Group(Fields fields);

    // A group not stored yet; throws DomainErrorException(nameValidation) for a name the rule refuses.
    static Group createNew(const QString& name);
    // The same without the name check, for placeholders while data load.
    static Group createNewWithoutValidation(const QString& name);

    const Ids& lightIds() const { return *m_lightIds; }
    const Ids& sensorIds() const { return *m_sensorIds; }
    const Ids& switchIds() const { return *m_switchIds; }
    const Ids& emergencyLightIds() const { return *m_emergencyLightIds; }
    const FeatureSet& supportedFeatures() const { return m_supportedFeatures; }
    const LightParameter& lightParameter() const { return m_lightParameter; }
    const LightFunctionStates& lightFunctionStates() const { return m_lightFunctionStates; }
    int color() const { return m_color; }

    // Lights, switches and sensors together.
    Ids deviceIds() const;
    Ids lightIdsWithoutEmergencyLights() const;
    qsizetype numberOfAssignedLights() const;
    qsizetype numberOfAssignedSensors() const { return static_cast<qsizetype>(sensorIds().size()); }
    qsizetype numberOfAssignedSwitches() const { return static_cast<qsizetype>(switchIds().size()); }

    bool hasOnState() const;
    bool hasBrightness() const;
    bool hasColorTemperature() const;

    // Id and emergency lights always stay.
    Group copyWith(const Changes& changes) const;
    // Throws DomainErrorException(nameValidation) for a name the rule refuses.
    Group rename(const QString& text) const;
    // Takes from `parameter` only what the group supports and `parameter` holds; the rest stays.
    Group setLightParameter(const LightParameter& parameter) const;
    // Every automatic function that runs now counts as merely configured afterwards.
    Group deactivateAllAutomaticControls() const;
    // `held` are the devices the group holds now; the features are recomputed from them and the added ones.
    Group addDevices(const Devices& held, const Devices& added) const;
    // `held` are the devices the group holds now. What the remaining devices no longer support is taken
    // out of the light parameter.
    Group removeDevices(const Devices& held, const Devices& removed) const;

    // What lights and sensors among `devices` can do together; push-buttons add nothing.
    static FeatureSet supportedFeaturesOf(const Devices& devices);

    QString toString() const;

    friend bool operator==(const Group& a, const Group& b);
    friend size_t qHash(const Group& group, size_t seed);

private:
    Fields fields() const;

    // Shared by the copies: look-ups by device hand out copies of hundreds of groups, each with its lights.
    foundation::SharedValue<Ids> m_lightIds;
    foundation::SharedValue<Ids> m_sensorIds;
    foundation::SharedValue<Ids> m_switchIds;
    foundation::SharedValue<Ids> m_emergencyLightIds;
    FeatureSet m_supportedFeatures;
    LightParameter m_lightParameter;
    LightFunctionStates m_lightFunctionStates;
    int m_color;
};

size_t qHash(const Group& group, size_t seed = 0);

} // namespace domain
