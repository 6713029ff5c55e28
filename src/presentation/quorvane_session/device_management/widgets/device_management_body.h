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
// loading tile per device found so far. A section's tiles are built once they come into sight and stay while
// their device looks the same, so a new state (one every poll answer) replaces only what changed.
class DeviceManagementBody : public QWidget
{
    Q_OBJECT
public:
    using OnDeviceTapped = std::function<void(const domain::PhysicalDeviceValue&)>;

    explicit DeviceManagementBody(OnDeviceTapped onDeviceTapped, QWidget* parent = nullptr);

    void render(const std::optional<domain::DeviceInterface>& shown,
        const app::GetPhysicalDevicesState& physical, const app::GetLogicalDevicesState& logical);

    bool showsSearchView() const;
    // The device tiles built so far.
    int tileCount() const;

private:
    struct Section
    {
        OmLabel* title;
        WrappedTiles* tiles;
        // The built tiles by key.
        QHash<QString, QWidget*> built;
    };

    Section addSection(const QString& key);
    void showSections();
    void showSearch(int found, int tiles);
    QWidget* loadingTile(qsizetype index);
    void showTiles(Section& section, const QString& title, const domain::PhysicalDeviceSet& devices);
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
};

} // namespace ui
