#pragma once

#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_inputs_tab.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace app {
class IdentifyDevicesCubit;
} // namespace app

namespace ui {

class SensorTile;

enum class OverviewSensorsTabMode { disabled, identify, select };

// The sensor devices as a grid of tiles that show, live, whether a sensor detects presence. A tap opens a
// sensor's input details; in identify mode a tap makes that sensor signal on site instead, and ASSIGN
// opens the details of the signalling sensor. Linked sensors can be hidden.
class OverviewSensorsTab : public OverviewInputsTab
{
    Q_OBJECT

public:
    // `parent` is the view that provides the page's holders.
    explicit OverviewSensorsTab(QWidget* parent);
    ~OverviewSensorsTab() override;

    void pageFocusGained() override;

    OverviewSensorsTabMode mode() const { return m_mode; }
    QList<SensorTile*> tiles() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void takeInDevices(const app::GetPhysicalDevicesState& state) override;
    void takeInFilter() override;
    void takeInLogicalDevices(const app::GetLogicalDevicesState& state, bool mayStartPass) override;
    void takeInLiveEvent(const app::EventManagementState& state) override;
    QList<domain::LogicalDeviceValue> subscribable() const override;
    bool hasDevices() const override;
    QWidget* noDevicesSection() override;
    QWidget* buttons() override;
    QWidget* grid() override;
    void leavingFocus() override;
    void render() override;

    bool isLinked(const domain::PhysicalDevice& device) const;
    bool showsPresence(const domain::PhysicalDevice& device) const;
    QList<Device> visibleSensors() const;
    bool isNarrow() const;

    SensorTile* tileFor(const Device& device, int index);
    void tapped(const Device& device);
    void identifyPressed();
    void assignPressed();
    void openDetailsOf(const Device& device);
    void identify(const Device& device);
    void stopIdentifying();

    std::shared_ptr<app::IdentifyDevicesCubit> m_identify;
    // The tiles by the logical ids of their device, so that a presence event repaints only its marks.
    QHash<QString, SensorTile*> m_tilesByLogicalId;

    // The sensor devices of the last device list, and those of them the structure filter keeps.
    domain::PhysicalDeviceSet m_sensorDevices;
    domain::PhysicalDeviceSet m_shown;
    QHash<QString, domain::LogicalDeviceValue> m_basicSensors;
    QSet<QString> m_motionSensors;
    QSet<QString> m_motion;
    bool m_hideLinked = false;
    OverviewSensorsTabMode m_mode = OverviewSensorsTabMode::select;
    std::optional<bool> m_renderedNarrow;
};

} // namespace ui
