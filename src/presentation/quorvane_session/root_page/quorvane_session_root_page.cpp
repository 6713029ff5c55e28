/*
 * Holds a logged-in session together: it provides the state holders to its pages, sets the menu
 * bar beside or below the tab view, and ends the session's pages when the login ends. The
 * constructor prepares holders, shortcut and event filter; the menu bar follows on the first page
 * focus, and until then a resize arranges nothing. From then on the connection's stream drives
 * handleLogin. Going back, by Alt+Left or the mouse, leads to the first tab and from there to
 * logout, and is ignored while a dialog is open.
 */
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"

#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "application/light_management/device_interfaces_management/gateway_update_cubit.h"
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "application/light_management/device_management/get_device_count_cubit.h"
#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/group_management/get_group_lights_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_lights_management_cubit.h"
#include "application/light_management/group_management/group_management_cubit.h"
#include "application/light_management/group_management/group_parameters_bloc.h"
#include "application/light_management/input_management/input_assignment_cubit.h"
#include "application/light_management/input_management/input_management_cubit.h"
#include "application/light_management/scene_management/assign_groups_to_scene_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "application/light_management/utils/brightness_type/brightness_type_cubit.h"
#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/session/communication_busy_idle_cubit.h"
#include "application/quorvane_system/session/connected_quorvane_info_cubit.h"
#include "application/quorvane_system/session/get_quorvane_cubit.h"
#include "application/quorvane_system/session/session_health_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/post_call.h"
#include "foundation/async/time_source.h"
#include "foundation/registry/service_locator.h"
#include "presentation/quorvane_session/root_page/menubar.h"
#include "presentation/quorvane_session/root_page/menubar_tile.h"
#include "presentation/utils/om_widgets/dialogs/om_connection_error_dialogs.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_snack_bar.h"
#include "presentation/utils/om_widgets/om_snapshot_fade.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>

namespace ui {
namespace {

using namespace std::chrono_literals;

// The registry is asked for the holder only when the provider calls the function. It is captured
// by reference and so must outlive the view.
template <typename Holder> void provideFromRegistry(QWidget& view, foundation::ServiceLocator& registry)
{
    HolderProvider::provideLazily<Holder>(view, [&registry] { return registry.get<Holder>(); });
}

// Any state other than an authorized one counts as not admin.
bool isAdmin(const app::QuorvaneConnectionState& state)
{
    const auto* authorized = state.as<app::QuorvaneConnectionState::Authorized>();
    return authorized && authorized->user.role() == domain::UserRole::admin;
}

} // namespace

QuorvaneSessionRootPage::QuorvaneSessionRootPage(
    AppRouter& router, const RouteNode& node, foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_tabs(new TabsRouterView(router, node, this))
    , m_errorDialogs(registry.get<OmConnectionErrorDialogs>())
{
    setObjectName(QStringLiteral("QuorvaneSessionRootRoute"));
    // Its paint covers it whole: what lies beneath is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    provideStateHolders(registry);
    connect(m_tabs, &TabsRouterView::activeIndexChanged, this, [this](int index) { fadeIn(index); });
    // This local name hides the method of the same name, which is why the handler below calls it
    // through this.
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(back, &QShortcut::activated, this, [this] {
        if (!dialogOpen())
            this->back();
    });
    // Installed on the application, because a mouse press goes to the child under the pointer and
    // would not reach this widget first.
    qApp->installEventFilter(this);
    // The paint reads the colour from the current theme each time, so a repaint is enough to
    // follow a theme change.
    connect(&ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] { update(); });
}

QuorvaneSessionRootPage::~QuorvaneSessionRootPage() = default;

std::shared_ptr<OmConnectionErrorDialogs> QuorvaneSessionRootPage::connectionErrorDialogs(
    const QWidget& inside)
{
    // Climbs from the widget itself through its parents to the shell. All pages inside one shell
    // get the same service, which lets it keep their dialogs apart; outside a shell the result is
    // null.
    for (const QWidget* level = &inside; level; level = level->parentWidget()) {
        if (const auto* root = qobject_cast<const QuorvaneSessionRootPage*>(level))
            return root->m_errorDialogs;
    }
    return nullptr;
}

// In the order the pages of a session find them.
void QuorvaneSessionRootPage::provideStateHolders(foundation::ServiceLocator& registry)
{
    provideFromRegistry<app::GetGroupLightsCubit>(*this, registry);
    provideFromRegistry<app::GetGroupsCubit>(*this, registry);
    provideFromRegistry<app::GetScenesCubit>(*this, registry);
    provideFromRegistry<app::GetPhysicalDevicesCubit>(*this, registry);
    provideFromRegistry<app::GetLogicalDevicesCubit>(*this, registry);
    provideFromRegistry<app::GetUnassignedLightsCubit>(*this, registry);
    provideFromRegistry<app::GetDeviceCountCubit>(*this, registry);
    provideFromRegistry<app::GetDeviceInterfaceCubit>(*this, registry);
    provideFromRegistry<app::GetQuorvaneCubit>(*this, registry);
    provideFromRegistry<app::StructureFilterCubit>(*this, registry);
    provideFromRegistry<app::BrightnessTypeCubit>(*this, registry);
    provideFromRegistry<app::SceneManagementCubit>(*this, registry);
    provideFromRegistry<app::DeviceInterfaceManagementBloc>(*this, registry);
    provideFromRegistry<app::GroupLightsManagementCubit>(*this, registry);
    provideFromRegistry<app::GroupManagementCubit>(*this, registry);
    provideFromRegistry<app::IdentifyDevicesCubit>(*this, registry);
    provideFromRegistry<app::AssignGroupsToSceneCubit>(*this, registry);
    provideFromRegistry<app::GroupParametersBloc>(*this, registry);
    provideFromRegistry<app::InputAssignmentCubit>(*this, registry);
    provideFromRegistry<app::InputManagementCubit>(*this, registry);
    provideFromRegistry<app::GatewayUpdateCubit>(*this, registry);
    provideFromRegistry<app::SessionHealthCubit>(*this, registry);
    provideFromRegistry<app::CommunicationBusyIdleCubit>(*this, registry);
    provideFromRegistry<app::ConnectedQuorvaneInfoCubit>(*this, registry);
    provideFromRegistry<app::NetworkSettingsCubit>(*this, registry);
}

void QuorvaneSessionRootPage::pageFocusGained()
{
    // Focus comes back whenever the page is on top again; the shell is built the first time only.
    // It must exist before the call below, since offerKeyboard uses the menu bar.
    if (!m_built)
        build();
    m_tabs->setPageFocus(true);
    // The keyboard is offered in a later call, once this one has returned; the weak pointer covers
    // a page destroyed in between.
    foundation::postCall([self = QPointer(this)] {
        if (self)
            self->offerKeyboard();
    });
}

// The keyboard starts on the selected tile of the menu bar unless something of the shell or a dialog
// already holds it; behind the loading overlay the tile is where it goes once the overlay has gone.
void QuorvaneSessionRootPage::offerKeyboard()
{
    MenubarTile* tile = m_menubar->selectedTile();
    OmLoadingOverlay* overlay = OmLoadingOverlay::of(this);
    if (overlay->isShown()) {
        overlay->returnFocusTo(tile);
        return;
    }
    // A focused widget outside the shell, or a hidden one, does not count as holding the keyboard,
    // so the tile takes it.
    const QWidget* focused = QApplication::focusWidget();
    if (dialogOpen() || (focused && isAncestorOf(focused) && focused->isVisible()))
        return;
    // This reason is not one of the Tab reasons, in keeping with the tile's rule that focus handed
    // over by the shell shows no ring.
    tile->setFocus(Qt::OtherFocusReason);
}

void QuorvaneSessionRootPage::pageFocusLost()
{
    m_tabs->setPageFocus(false);
}

// The login state is provided above the root router, so the shell is built once it stands in it.
void QuorvaneSessionRootPage::build()
{
    m_built = true;
    const auto connection = HolderProvider::read<app::QuorvaneConnectionCubit>(*this);
    m_menubar = new Menubar(*m_tabs, isAdmin(connection->state()), this);
    m_menubar->watch();
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_menubar->show();
    m_login = connection->stream().listen(
        [this](const app::QuorvaneConnectionState& state) { handleLogin(state); });
    // Resizes that came before the menu bar existed were skipped, so the current size is applied
    // now.
    arrange();
}

void QuorvaneSessionRootPage::handleLogin(const app::QuorvaneConnectionState& state)
{
    // Still logged in: only the role can matter, and the menu bar is told whether the user is an
    // admin.
    if (state.is<app::QuorvaneConnectionState::Authorized>()) {
        m_menubar->setAdmin(isAdmin(state));
        return;
    }
    // Cancelled first, so that further states of the ending connection do not empty the routes a
    // second time.
    m_login.cancel();
    OmSnackBar::removeCurrentSnackBar(this);
    if (RouterView* root = RouterView::around(*this))
        root->popUntilRoot();
}

void QuorvaneSessionRootPage::back()
{
    // With no active tab there is nothing to go back from.
    if (m_tabs->activeIndex() < 0)
        return;
    // From tab 2, for example, the first step back selects tab 0 and the second one logs out. The
    // pages are not closed here; handleLogin does that when the connection leaves the authorized
    // state.
    if (m_tabs->activeIndex() == 0) {
        const auto connection = HolderProvider::read<app::QuorvaneConnectionCubit>(*this);
        foundation::fireAndForget(connection->disconnect(), QStringLiteral("logout"));
        return;
    }
    m_tabs->setActiveIndex(0);
}

void QuorvaneSessionRootPage::fadeIn(int index)
{
    // The widget to fade comes from the tab view's current index; the index of the signal only
    // tells whether a tab is active at all.
    QWidget* shown = m_tabs->widget(m_tabs->currentIndex());
    if (!shown || index < 0)
        return;
    OmSnapshotFade::fadeIn(shown, foundation::TimeSource::scaled(400ms), SchemeColor::scaffoldBackground);
}

void QuorvaneSessionRootPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// Phone (shortest side below 650): bar at the bottom in its phone form. Otherwise landscape: the rail at the
// left; portrait: the bar along the bottom. The tab view takes what the bar leaves wherever the bar stands,
// so a phone-sized window in landscape keeps its pages and their buttons above the bar.
void QuorvaneSessionRootPage::arrange()
{
    if (!m_menubar)
        return;
    const QSize screen = size();
    // The bar's thickness, cut to whole pixels: 70 at a scale of 1, 105 at 1.5. It is the width of
    // the rail and the height of the bottom bar.
    const int bar = static_cast<int>(70 * Insets::scale());
    const bool phone = OmResponsive::isPhone(QSizeF(screen));
    if (!phone && OmResponsive::isLandscape(QSizeF(screen))) {
        // At scale 1 a window of 1280 by 800 gives the rail 70 and the tabs 1210 in width, both at
        // the full height of 800.
        m_tabs->setGeometry(bar, 0, screen.width() - bar, screen.height());
        m_menubar->setForm(MenubarOrientation::left, false);
        m_menubar->setGeometry(0, 0, bar, screen.height());
        return;
    }
    // At scale 1 a window of 900 by 600 is a phone by its shortest side, though landscape: the
    // tabs get 900 by 530 and the bar starts at y = 530.
    m_tabs->setGeometry(0, 0, screen.width(), screen.height() - bar);
    m_menubar->setForm(MenubarOrientation::bottom, phone);
    m_menubar->setGeometry(0, screen.height() - bar, screen.width(), bar);
}

void QuorvaneSessionRootPage::paintEvent(QPaintEvent*)
{
    // Must fill the whole rectangle: with the opaque paint attribute Qt clears nothing beforehand,
    // and an area left out would show old pixels.
    QPainter(this).fillRect(rect(), currentTheme().scheme(SchemeColor::scaffoldBackground));
}

bool QuorvaneSessionRootPage::dialogOpen()
{
    return OmOverlayLayer::of(this)->topRoute() != nullptr;
}

// The mouse's back button anywhere in the shell, unless a dialog or sheet is open.
bool QuorvaneSessionRootPage::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the events of the whole application, so the cheap test of the type comes
    // first; the cast to a mouse event is valid only after it.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::BackButton) {
        // Qt delivers a press to the native window object before the widget. That object is no
        // widget, so the cast skips it and one press does not go back twice.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget)) && !dialogOpen()) {
            back();
            // Consumes the press, so the widget under the pointer does not act on it as well. With
            // a dialog open the press takes its normal way.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
