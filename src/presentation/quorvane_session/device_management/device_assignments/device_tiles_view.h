#pragma once

#include "application/light_management/event_management/event_management_state.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/logical_device/logical_device_index.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "foundation/streams/stream_subscription.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace app {
class EventManagementCubit;
}

namespace ui {

class OmDeviceTile;
class OmLabel;
class WrappedTiles;

// Physical devices as tappable tiles by kind: luminaires, sensors and push-button couplers, each kind
// under its heading with its count. A long press on a real push-button selects the listed coupler it
// belongs to, so the list follows the live events of the listed couplers' buttons.
class DeviceTilesView : public QWidget
{
    Q_OBJECT
public:
    using OnSelect = std::function<void(const domain::PhysicalDeviceValue&)>;

    struct Devices
    {
        domain::PhysicalDeviceSet lights;
        domain::PhysicalDeviceSet sensors;
        domain::PhysicalDeviceSet switches;
        foundation::OrderedSet<domain::LogicalDeviceValue> logicalLights;
        domain::PhysicalDeviceSet selected;
        foundation::OrderedSet<domain::BasicSwitch> logicalSwitches;
    };

    DeviceTilesView(
        std::shared_ptr<app::EventManagementCubit> events, OnSelect onSelect, QWidget* parent = nullptr);

    void render(Devices devices);

private:
    struct Section
    {
        OmLabel* title;
        WrappedTiles* tiles;
        // The tiles built so far, by device and selection.
        QHash<QString, QWidget*> built;
    };

    Section addSection(const QString& key);
    void renderSections(bool tilesLater);
    void renderSection(Section& section, const QString& kind, const domain::PhysicalDeviceSet& devices,
        const domain::LogicalDeviceIndex* logicalLights, bool tilesLater);
    OmDeviceTile* tileFor(const domain::PhysicalDeviceValue& device, bool selected,
        const domain::LogicalDeviceIndex* logicalLights);
    void followSwitches();
    static QCoro::Task<> resubscribe(QPointer<DeviceTilesView> self,
        std::shared_ptr<app::EventManagementCubit> events, QList<domain::LogicalDeviceValue> inputs);
    void onEvent(const app::EventManagementState& state);

    std::shared_ptr<app::EventManagementCubit> m_events;
    OnSelect m_onSelect;
    Section m_lights;
    Section m_sensors;
    Section m_switches;
    Devices m_devices;
    domain::LogicalDeviceIndex m_logicalLights;
    bool m_resubscribing = false;
    foundation::StreamSubscription m_eventSubscription;
};

} // namespace ui
