#pragma once

#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/logical_device/switch_function.h"

#include <QList>

#include <memory>
#include <optional>

namespace app {

// The inputs of one physical device, the selected one, what it drives (its groups, the same as a set in
// `updatedData`, and its scenes), its switch function (none for a sensor) and the groups it may drive.
class InputAssignmentSuccess final : public UpdateState<domain::Group>
{
public:
    struct Fields
    {
        QList<domain::LogicalDeviceValue> devices;
        std::optional<domain::LogicalDeviceValue> selectedDevice;
        QList<domain::Group> groups;
        QList<domain::LightScene> scenes;
        std::optional<domain::SwitchFunction> switchFunction;
        QList<domain::Group> possibleGroups;

        friend bool operator==(const Fields&, const Fields&) = default;
    };

    explicit InputAssignmentSuccess(Fields fields);

    // A physical device without inputs.
    static std::shared_ptr<const InputAssignmentSuccess> emptyDevice();

    const Data& updatedData() const { return m_updatedData; }
    const QList<domain::LogicalDeviceValue>& devices() const { return m_fields.devices; }
    const std::optional<domain::LogicalDeviceValue>& selectedDevice() const
    {
        return m_fields.selectedDevice;
    }
    const QList<domain::Group>& groups() const { return m_fields.groups; }
    const QList<domain::LightScene>& scenes() const { return m_fields.scenes; }
    const std::optional<domain::SwitchFunction>& switchFunction() const { return m_fields.switchFunction; }
    const QList<domain::Group>& possibleGroups() const { return m_fields.possibleGroups; }

    QString toString() const override;

protected:
    bool sameFields(const UpdateState<domain::Group>& other) const override;
    size_t fieldHash(size_t seed) const override;

private:
    Data m_updatedData;
    Fields m_fields;
};

} // namespace app
