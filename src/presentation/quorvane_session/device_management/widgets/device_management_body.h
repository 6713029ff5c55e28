#pragma once

#include "application/light_management/device_management/get_logical_devices_state.h"
#include "application/light_management/device_management/get_physical_devices_state.h"
#include "domain/light_management/device_interface/device_interface.h"
#include "domain/light_management/logical_device/logical_device_index.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

namespace ui {

class OmDeviceTile;
class OmLabel;
class WrappedTiles;

// The devices found on the shown DALI line in three sections (luminaires in light-type order, sensors,
// push-button couplers), or, while the line searches or nothing is known yet, the search view with one
// loading tile per device found so far. Tiles stay while their device looks the same, so a new state
// (one every poll answer) replaces only what changed.
class DeviceManagementBody : public QWidget
{
    Q_OBJECT
public:
    using OnDeviceTapped = std::function<void(const domain::PhysicalDeviceValue&)>;

    explicit DeviceManagementBody(OnDeviceTapped onDeviceTapped, QWidget* parent = nullptr);

    void render(const std::optional<domain::DeviceInterface>& shown,
        const app::GetPhysicalDevicesState& physical, const app::GetLogicalDevicesState& logical);

    bool showsSearchView() const;
    int tileCount() const { return static_cast<int>(m_tiles.size()); }

private:
    struct Section
    {
        OmLabel* title;
        WrappedTiles* tiles;
    };

    Section addSection(const QString& key);
    void showSections();
    void showSearch(int found, int tiles);
    QList<QWidget*> tilesFor(const domain::PhysicalDeviceSet& devices, QHash<QString, OmDeviceTile*>& kept);
    OmDeviceTile* tileFor(const domain::PhysicalDeviceValue& device, const QString& key);

    OnDeviceTapped m_onDeviceTapped;
    QWidget* m_sectionsView;
    QWidget* m_searchView;
    Section m_lightSection;
    Section m_sensorSection;
    Section m_switchSection;
    OmLabel* m_searchTitle;
    WrappedTiles* m_searchTiles;
    QList<QWidget*> m_loadingTiles;
    domain::PhysicalDeviceSet m_lights;
    domain::PhysicalDeviceSet m_sensors;
    domain::PhysicalDeviceSet m_switches;
    domain::LogicalDeviceIndex m_logical;
    QHash<QString, OmDeviceTile*> m_tiles;
};

} // namespace ui
