#pragma once

#include "application/light_management/device_interfaces_management/device_interface_state.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"
#include "presentation/utils/routes/page_focus.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace app {
class DeviceInterfaceManagementBloc;
class GatewayUpdateCubit;
class GetDeviceInterfaceCubit;
class GetPhysicalDevicesCubit;
class SelectedDeviceInterfacesCubit;
} // namespace app

namespace foundation {
class ServiceLocator;
}

namespace ui {

class DialogExpansionTile;
class OmAppBar;
class OmButton;
class OmLabel;
class OmOverlayRoute;
class SwitchableAppBarAction;

// The DALI gateway lanes of an apex controller: those in use and those available in the network, both
// filtered by MAC address. From here lanes are taken into use (one, all shown, or by hand), lanes in use are
// searched, selected and deleted, the gateways are updated and a line's details are opened. Tiles stay while
// what they show stays, so a poll answer replaces only the tiles that changed.
class DeviceInterfaceOverviewPage : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    explicit DeviceInterfaceOverviewPage(foundation::ServiceLocator& registry, QWidget* parent = nullptr);
    ~DeviceInterfaceOverviewPage() override;

    void pageFocusGained() override;
    void pageFocusLost() override;

    // The placeholder row each section shows while the list loads.
    static app::DeviceInterfaceState loadingPlaceholder();

private:
    using States = foundation::OrderedSet<app::DeviceInterfaceState>;

    void build();
    OmAppBar* buildAppBar();
    QWidget* buildContent();
    QWidget* buildAvailableHeader();
    void render();
    void renderBanner();
    void renderSections();
    void takeFilteredStates();
    WrappedTiles::Builder inUseTiles();
    WrappedTiles::Builder availableTiles();
    int lineVersion(const domain::DeviceInterface& line);
    void selectionChanged();
    void readLogicalDevicesOnceFaded();

    void reloadEverything();
    void addManually();
    void addAll();
    void startGatewayUpdate();
    void pressInUse(const domain::DeviceInterface& line);
    void scan(const domain::DeviceInterface& line);

    static QCoro::Task<> runAddManually(QPointer<DeviceInterfaceOverviewPage> self);
    static QCoro::Task<> runGatewayUpdate(QPointer<DeviceInterfaceOverviewPage> self);

    std::shared_ptr<app::SelectedDeviceInterfacesCubit> m_selection;
    std::shared_ptr<app::GetPhysicalDevicesCubit> m_physical;
    std::shared_ptr<app::GetDeviceInterfaceCubit> m_interfaces;
    std::shared_ptr<app::GatewayUpdateCubit> m_gatewayUpdate;
    std::shared_ptr<app::DeviceInterfaceManagementBloc> m_management;
    bool m_buildScheduled = false;
    bool m_built = false;
    bool m_addDialogOpen = false;

    QString m_filter;
    States m_available;
    States m_inUse;
    bool m_loading = true;

    QWidget* m_frame = nullptr;
    SwitchableAppBarAction* m_reloadAction = nullptr;
    QWidget* m_banner = nullptr;
    std::optional<bool> m_bannerState;
    DialogExpansionTile* m_inUseSection = nullptr;
    WrappedTiles* m_inUseGrid = nullptr;
    QWidget* m_addInterfacesTile = nullptr;
    OmLabel* m_availableTitle = nullptr;
    OmButton* m_addAll = nullptr;
    WrappedTiles* m_availableGrid = nullptr;
    QHash<QString, QWidget*> m_inUseCache;
    QHash<QString, QWidget*> m_availableCache;
    // Each line's value as the tiles last showed it, and how often it changed.
    struct LineVersion
    {
        domain::DeviceInterface line;
        int version = 0;
    };
    QHash<QString, LineVersion> m_lineVersions;
    QPointer<OmOverlayRoute> m_selectionSheet;
    foundation::StreamSubscription m_physicalStates;
    foundation::StreamSubscription m_selectionStates;
    foundation::StreamSubscription m_managementFailures;
};

} // namespace ui
