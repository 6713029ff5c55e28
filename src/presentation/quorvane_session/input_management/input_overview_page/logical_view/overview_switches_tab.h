#pragma once

#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_inputs_tab.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <map>
#include <optional>

namespace ui {

class SwitchTile;

// The push-button devices as a grid of tiles that light up, live, while one of their buttons is pressed.
// A tap opens a device's input details; ASSIGN opens the assignment by press, after which the input
// details open with the pressed button selected. Every push-button is followed, also those the structure
// filter hides, so that the assignment recognises any of them.
class OverviewSwitchesTab : public OverviewInputsTab
{
    Q_OBJECT

public:
    // `parent` is the view that provides the page's holders.
    explicit OverviewSwitchesTab(QWidget* parent);

    QList<SwitchTile*> tiles() const;
    // Opens the assignment by press, as the ASSIGN button does.
    void assign();

private:
    void takeInDevices(const app::GetPhysicalDevicesState& state) override;
    void takeInLogicalDevices(const app::GetLogicalDevicesState& state, bool mayStartPass) override;
    void takeInLiveEvent(const app::EventManagementState& state) override;
    QList<domain::LogicalDeviceValue> subscribable() const override;
    bool hasDevices() const override;
    QWidget* noDevicesSection() override;
    QWidget* buttons() override;
    QWidget* grid() override;

    bool isActive(const domain::PhysicalDevice& device) const;
    void refreshMarks();
    SwitchTile* tileFor(const std::optional<Device>& device, int index);
    QCoro::Task<> assignByPress();

    domain::PhysicalDeviceSet m_switchDevices;
    std::map<QString, domain::LogicalDeviceValue> m_switches;
    QSet<QString> m_pressed;
    std::optional<domain::BasicSwitch> m_awaited;
};

} // namespace ui
