#pragma once

#include "application/light_management/device_management/get_logical_devices_state.h"
#include "application/light_management/device_management/get_physical_devices_state.h"
#include "application/light_management/event_management/event_management_state.h"
#include "presentation/utils/routes/page_focus.h"
#include "presentation/utils/styles/app_icons.h"

#include <QWidget>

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

// What the sensors and the push-buttons tabs have in common: the holders they read, their inputs followed
// live while they have focus, and their content, built again from each new list: a section when there is
// no device, else the tab's buttons over its grid of tiles.
class OverviewInputsTab : public QWidget, public PageFocus
{
    Q_OBJECT

public:
    ~OverviewInputsTab() override;

    void pageFocusGained() override;
    // The selections end and the tab stops listening to live events.
    void pageFocusLost() override;

protected:
    using Device = domain::PhysicalDeviceValue;

    // `parent` is the view that provides the page's holders; `key` names the tab.
    OverviewInputsTab(QWidget* parent, const QString& key);

    // Takes in the holders' present states, builds the content and follows the holders. The derived tab
    // calls it at the end of its constructor.
    void start();

    virtual void takeInDevices(const app::GetPhysicalDevicesState& state) = 0;
    // The structure filter changed what may be shown.
    virtual void takeInFilter() { }
    virtual void takeInLogicalDevices(const app::GetLogicalDevicesState& state, bool mayStartPass) = 0;
    // A live event that is not the news of new subscriptions.
    virtual void takeInLiveEvent(const app::EventManagementState& state) = 0;
    // The logical devices to subscribe for the devices shown.
    virtual QList<domain::LogicalDeviceValue> subscribable() const = 0;
    virtual bool hasDevices() const = 0;
    virtual QWidget* noDevicesSection() = 0;
    virtual QWidget* buttons() = 0;
    virtual QWidget* grid() = 0;
    // Called as the focus goes, before the selections end.
    virtual void leavingFocus() { }

    virtual void render();
    bool hasLiveFocus() const;
    // The information tile that leads to the devices tab, under the tab's own title and text.
    QWidget* infoSection(const QString& title, const QString& text, AppIcons icon);
    void openDetails(
        const Device& device, std::optional<domain::BasicSwitch> selected, std::optional<QString> key);
    static QList<QString> logicalIdsOf(const domain::PhysicalDeviceSet& devices);
    template <typename Tile> QList<Tile*> tilesOf() const
    {
        QList<Tile*> tiles;
        for (QWidget* item : gridItems())
            tiles.append(qobject_cast<Tile*>(item));
        return tiles;
    }

    std::shared_ptr<app::GetPhysicalDevicesCubit> m_physical;
    std::shared_ptr<app::GetLogicalDevicesCubit> m_logical;
    std::shared_ptr<app::EventManagementCubit> m_events;
    std::shared_ptr<app::SelectedInputsCubit> m_inputs;
    std::shared_ptr<app::SelectedGroupsCubit> m_groups;
    std::shared_ptr<app::StructureFilterCubit> m_filter;
    LiveInputSubscription* m_live;
    OmGridView* m_grid = nullptr;
    bool m_loading = false;

private:
    QList<QWidget*> gridItems() const;
    QWidget* content();
    void takeInEvent(const app::EventManagementState& state);

    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
};

} // namespace ui
