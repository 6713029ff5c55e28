#pragma once

#include "application/light_management/device_management/get_logical_devices_state.h"
#include "application/light_management/device_management/get_physical_devices_state.h"
#include "application/light_management/event_management/event_management_state.h"
#include "presentation/utils/routes/page_focus.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace app {
class EventManagementCubit;
class GetLogicalDevicesCubit;
class GetPhysicalDevicesCubit;
class SelectedGroupsCubit;
class SelectedInputsCubit;
class StructureFilterCubit;
} // namespace app

namespace ui {

class LiveInputSubscription;
class OmGridView;
class SwitchTile;

// The push-button devices as a grid of tiles that light up, live, while one of their buttons is pressed.
// A tap opens a device's input details; ASSIGN opens the assignment by press, after which the input
// details open with the pressed button selected. Every push-button is followed, also those the structure
// filter hides, so that the assignment recognises any of them.
class OverviewSwitchesTab : public QWidget, public PageFocus
{
    Q_OBJECT

public:
    // `parent` is the view that provides the page's holders.
    explicit OverviewSwitchesTab(QWidget* parent);
    ~OverviewSwitchesTab() override;

    void pageFocusGained() override;
    void pageFocusLost() override;

    QList<SwitchTile*> tiles() const;
    // Opens the assignment by press, as the ASSIGN button does.
    void assign();

private:
    using Device = domain::PhysicalDeviceValue;

    void takeInDevices(const app::GetPhysicalDevicesState& state);
    void takeInLogicalDevices(const app::GetLogicalDevicesState& state, bool mayStartPass);
    void takeInEvent(const app::EventManagementState& state);
    QList<domain::LogicalDeviceValue> subscribable() const;
    QList<QString> switchLogicalIds() const;
    bool isActive(const domain::PhysicalDevice& device) const;
    void refreshMarks();

    void render();
    QWidget* emptySection();
    QWidget* buttonRow();
    QWidget* grid(const domain::PhysicalDeviceSet& shown);
    SwitchTile* tileFor(const std::optional<Device>& device, int index);
    void openDetails(
        const Device& device, std::optional<domain::BasicSwitch> selected, std::optional<QString> key);
    QCoro::Task<> assignByPress();

    std::shared_ptr<app::GetPhysicalDevicesCubit> m_physical;
    std::shared_ptr<app::GetLogicalDevicesCubit> m_logical;
    std::shared_ptr<app::EventManagementCubit> m_events;
    std::shared_ptr<app::SelectedInputsCubit> m_inputs;
    std::shared_ptr<app::SelectedGroupsCubit> m_groups;
    std::shared_ptr<app::StructureFilterCubit> m_filter;
    LiveInputSubscription* m_live;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
    OmGridView* m_grid = nullptr;

    domain::PhysicalDeviceSet m_switchDevices;
    std::map<QString, domain::LogicalDeviceValue> m_switches;
    QSet<QString> m_pressed;
    bool m_loading = false;
    std::optional<domain::BasicSwitch> m_awaited;
};

} // namespace ui
