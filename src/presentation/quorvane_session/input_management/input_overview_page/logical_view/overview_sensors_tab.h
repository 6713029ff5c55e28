#pragma once

#include "application/light_management/device_management/get_logical_devices_state.h"
#include "application/light_management/device_management/get_physical_devices_state.h"
#include "application/light_management/event_management/event_management_state.h"
#include "presentation/utils/routes/page_focus.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace app {
class EventManagementCubit;
class GetLogicalDevicesCubit;
class GetPhysicalDevicesCubit;
class IdentifyDevicesCubit;
class SelectedGroupsCubit;
class SelectedInputsCubit;
class StructureFilterCubit;
} // namespace app

namespace ui {

class LiveInputSubscription;
class OmGridView;
class SensorTile;

enum class OverviewSensorsTabMode { disabled, identify, select };

// The sensor devices as a grid of tiles that show, live, whether a sensor detects presence. A tap opens a
// sensor's input details; in identify mode a tap makes that sensor signal on site instead, and ASSIGN
// opens the details of the signalling sensor. Linked sensors can be hidden.
class OverviewSensorsTab : public QWidget, public PageFocus
{
    Q_OBJECT

public:
    // `parent` is the view that provides the page's holders.
    explicit OverviewSensorsTab(QWidget* parent);
    ~OverviewSensorsTab() override;

    void pageFocusGained() override;
    void pageFocusLost() override;

    OverviewSensorsTabMode mode() const { return m_mode; }
    QList<SensorTile*> tiles() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    using Device = domain::PhysicalDeviceValue;

    void takeInDevices(const app::GetPhysicalDevicesState& state);
    void takeInLogicalDevices(const app::GetLogicalDevicesState& state, bool mayStartPass);
    void takeInEvent(const app::EventManagementState& state);
    QList<domain::LogicalDeviceValue> subscribable() const;
    QList<QString> shownLogicalIds() const;
    bool isLinked(const domain::PhysicalDevice& device) const;
    bool showsPresence(const domain::PhysicalDevice& device) const;
    QList<Device> visibleSensors() const;
    bool isNarrow() const;

    void render();
    QWidget* emptySection();
    QWidget* buttons();
    QWidget* grid(const QList<Device>& visible);
    SensorTile* tileFor(const Device& device, int index);
    void tapped(const Device& device);
    void identifyPressed();
    void assignPressed();
    void openDetails(const Device& device);
    void identify(const Device& device);
    void stopIdentifying();

    std::shared_ptr<app::GetPhysicalDevicesCubit> m_physical;
    std::shared_ptr<app::GetLogicalDevicesCubit> m_logical;
    std::shared_ptr<app::EventManagementCubit> m_events;
    std::shared_ptr<app::SelectedInputsCubit> m_inputs;
    std::shared_ptr<app::SelectedGroupsCubit> m_groups;
    std::shared_ptr<app::IdentifyDevicesCubit> m_identify;
    std::shared_ptr<app::StructureFilterCubit> m_filter;
    LiveInputSubscription* m_live;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
    OmGridView* m_grid = nullptr;
    // The tiles by the logical ids of their device, so that a presence event repaints only its marks.
    QHash<QString, SensorTile*> m_tilesByLogicalId;

    domain::PhysicalDeviceSet m_shown;
    QHash<QString, domain::LogicalDeviceValue> m_basicSensors;
    QSet<QString> m_motionSensors;
    QSet<QString> m_motion;
    bool m_hideLinked = false;
    bool m_loading = false;
    OverviewSensorsTabMode m_mode = OverviewSensorsTabMode::select;
    std::optional<bool> m_renderedNarrow;
};

} // namespace ui
