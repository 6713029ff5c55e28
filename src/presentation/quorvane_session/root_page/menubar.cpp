/*
 * Ties the row of tiles to the tab router through `m_currentPage`. A tapped tile runs select(),
 * which marks the page and switches the router; the router's signal then reaches follow(), which
 * acts only if the index differs. Two watched holders feed the badge number and the update flag,
 * and both end in updateBadge(). Changes of size, form or user all end in relayout(), which
 * decides what is visible and hands the placing to one of three methods. watch() is separate from
 * the constructor because the holders are looked up from the bar's place in the widget tree.
 */
#include "presentation/quorvane_session/root_page/menubar.h"

#include "application/light_management/device_interfaces_management/gateway_update_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/root_page/menubar_tile.h"
#include "presentation/quorvane_session/root_page/status_indicator.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_theme.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>

#include <algorithm>

namespace ui {
namespace {

constexpr int logoSize = 40;

int scaled(double value)
{
    // The cast drops the fraction: 8 at a scale of 1.2 gives 9.
    return static_cast<int>(value * Insets::scale());
}

int faultyLights(const app::GetPhysicalDevicesLoaded& loaded)
{
    // Counts every light whose status is anything but ok; devices outside `loaded.lights` play no
    // part.
    return static_cast<int>(std::ranges::count_if(
        loaded.lights, [](const auto& light) { return light->status() != domain::DeviceStatus::ok; }));
}

} // namespace

Menubar::Menubar(TabsRouterView& tabs, bool isAdmin, QWidget* parent)
    : QWidget(parent)
    , m_tabs(tabs)
    , m_isAdmin(isAdmin)
    , m_logo(new OmAppIcon(AppIcons::quorvaneLogo, logoSize, std::nullopt, this))
    , m_indicator(new StatusIndicator(this))
{
    setObjectName(QStringLiteral("Menubar"));
    m_logo->setColorPick([](const OmTheme& theme) { return theme.color(OmColorExtension::logo); });
    const auto& texts = ContextExtensions::l10n(this);
    const auto onTap = [this](int index) { select(MenubarConfiguration::pageAt(index)); };
    // The order must match MenubarPageId, because selectedTile() and updateBadge() use a page's
    // index to pick from `m_tiles`. An entry inserted out of order would put the badge on the
    // wrong tile.
    const struct
    {
        QString title;
        MenubarPageId page;
        AppIcons icon;
        const char* key;
    } entries[] = {
        { texts.simple_text_constant_overview(), MenubarPageId::dashboard, AppIcons::overview,
            "DashboardPageIcon" },
        { texts.simple_text_constant_structure(), MenubarPageId::structure, AppIcons::structure,
            "StructurePageIcon" },
        { texts.simple_text_constant_devices(2), MenubarPageId::devices, AppIcons::members,
            "DevicesPageIcon" },
        { texts.simple_text_constant_groups(2), MenubarPageId::inputs, AppIcons::groups, "InputsPageIcon" },
        { texts.simple_text_constant_scenes(2), MenubarPageId::scenes, AppIcons::sceneIconDefaultIcon,
            "ScenePageIcon" },
    };
    for (const auto& entry : entries) {
        auto* tile = new MenubarTile(entry.title, entry.page, entry.icon, onTap, this);
        tile->setObjectName(QString::fromLatin1(entry.key));
        m_tiles.append(tile);
    }
    connect(&m_tabs, &TabsRouterView::activeIndexChanged, this, [this](int index) { follow(index); });
    // The background is painted by hand, so a theme change needs an explicit repaint.
    connect(&ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] { update(); });
    // Marks the initial page without touching the router.
    markSelected();
}

void Menubar::watch()
{
    m_indicator->watch();
    HolderProvider::watch<app::GetPhysicalDevicesCubit>(
        *this, [this](const app::GetPhysicalDevicesState& state) {
            // Other states leave the last count in place, so the badge does not flicker during a
            // reload. Before the first load the number is -1, which shows no badge.
            if (const auto* loaded = std::get_if<app::GetPhysicalDevicesLoaded>(&state))
                m_badgeNumber = faultyLights(*loaded);
            updateBadge();
        });
    // Fetched before the watch so that the callback can hold it and start the load.
    const auto gateways = HolderProvider::read<app::GatewayUpdateCubit>(*this);
    HolderProvider::watch<app::GatewayUpdateCubit>(
        *this, [this, gateways](const app::GatewayUpdateState& state) {
            // For an administrator the initial state starts the check, and the states that follow
            // come back through this same callback. For other users the initial state falls into
            // the branch below, where it counts as no update.
            if (std::holds_alternative<app::GatewayUpdateInit>(state) && m_isAdmin) {
                foundation::fireAndForget(gateways->load(), QStringLiteral("gateway update check"));
                m_updateAvailable = false;
            } else {
                const auto* loaded = std::get_if<app::GatewayUpdateLoaded>(&state);
                // Any state other than a loaded one that reports an available update clears the
                // flag.
                m_updateAvailable
                    = loaded && loaded->updateState == app::GatewayFirmwareUpdateState::updateAvailable;
            }
            updateBadge();
        });
}

void Menubar::setForm(MenubarOrientation orientation, bool isPhone)
{
    m_orientation = orientation;
    m_isPhone = isPhone;
    // Tiles take the orientation even on a phone, where relayout() ignores it, since their
    // selection line depends on it.
    for (MenubarTile* tile : m_tiles)
        tile->setOrientation(orientation);
    relayout();
    update();
}

void Menubar::setAdmin(bool isAdmin)
{
    if (isAdmin == m_isAdmin)
        return;
    m_isAdmin = isAdmin;
    relayout();
}

QList<MenubarTile*> Menubar::visibleTiles() const
{
    // The filter keeps the order of `m_tiles`, which is also the order in which the tiles are
    // placed.
    const QList<MenubarPageId> suitable = MenubarConfiguration::getSuitablePages(m_isAdmin);
    QList<MenubarTile*> tiles;
    for (MenubarTile* tile : m_tiles) {
        if (suitable.contains(tile->page()))
            tiles.append(tile);
    }
    return tiles;
}

MenubarTile* Menubar::selectedTile() const
{
    return m_tiles[MenubarConfiguration::indexOf(m_currentPage)];
}

void Menubar::select(MenubarPageId page)
{
    // The page must be stored before the router is switched. If the router signals the change
    // during the call, follow() then finds the index already current and stops; otherwise it would
    // call select() a second time.
    m_currentPage = page;
    markSelected();
    m_tabs.setActiveIndex(MenubarConfiguration::indexOf(page));
}

void Menubar::markSelected()
{
    for (MenubarTile* tile : m_tiles)
        tile->setSelected(tile->page() == m_currentPage);
}

// A tab change that did not come from the bar: the back action, a page that switches tabs.
void Menubar::follow(int index)
{
    // This test ends the round trip between bar and router: a change made by select() arrives here
    // with an equal index.
    if (index != MenubarConfiguration::indexOf(m_currentPage))
        select(MenubarConfiguration::pageAt(index));
}

void Menubar::updateBadge()
{
    const bool shown = m_updateAvailable || m_badgeNumber > 0;
    // A count of faults takes precedence over the update sign: 3 faults show "3" with or without
    // an update, 0 faults with an update show "!", and 0 or -1 without one gives an empty text,
    // which hides the badge.
    const QString label = m_badgeNumber < 1 ? QStringLiteral("!") : QString::number(m_badgeNumber);
    m_tiles[MenubarConfiguration::indexOf(MenubarPageId::devices)]->setBadge(shown ? label : QString());
}

void Menubar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void Menubar::relayout()
{
    // Visibility is settled for all tiles first, and then only the visible ones are placed, so
    // hidden entries leave no gaps. The phone test comes before the orientation and overrides it.
    const QList<MenubarTile*> tiles = visibleTiles();
    for (MenubarTile* tile : m_tiles)
        tile->setVisible(tiles.contains(tile));
    m_logo->setVisible(m_orientation == MenubarOrientation::left && !m_isPhone);
    m_indicator->setVisible(!m_isPhone);
    if (m_isPhone)
        placePhone(tiles);
    else if (m_orientation == MenubarOrientation::left)
        placeLeft(tiles);
    else
        placeBottom(tiles);
}

// The tiles from the start (centred in the room the footer leaves, for administrators), the indicator at
// the end.
void Menubar::placeBottom(const QList<MenubarTile*>& tiles)
{
    const int tile = scaled(56);
    const int gap = scaled(32);
    const int padding = scaled(32);
    const int footer = m_indicator->sizeHint().width() + 2 * padding;
    // At scale 1, five tiles take 5 * 56 + 4 * 32 + 2 * 32 = 472. With an indicator 40 wide the
    // footer is 104, so a bar of 1000 leaves 896 and the first tile starts at (896 - 472) / 2 + 32
    // = 244. If the room is too small, the offset is held at 0 and the tiles start after the
    // padding.
    const int listWidth = int(tiles.size()) * tile + std::max(0, int(tiles.size()) - 1) * gap + 2 * padding;
    const int room = width() - footer;
    int x = (m_isAdmin ? std::max(0, (room - listWidth) / 2) : 0) + padding;
    const int y = (height() - tile) / 2;
    for (MenubarTile* shown : tiles) {
        shown->setGeometry(x, y, tile, tile);
        x += tile + gap;
    }
    const QSize indicator = m_indicator->sizeHint();
    m_indicator->setGeometry(width() - padding - indicator.width(), (height() - indicator.height()) / 2,
        indicator.width(), indicator.height());
}

void Menubar::placeLeft(const QList<MenubarTile*>& tiles)
{
    const int tile = scaled(56);
    // The logo and the margins around it are not scaled, so the first tile always starts at 24 +
    // 40 + 24 = 88. At scale 1 the next one follows at 152.
    int y = 24;
    m_logo->setGeometry((width() - logoSize) / 2, y, logoSize, logoSize);
    y += logoSize + 24;
    for (MenubarTile* shown : tiles) {
        shown->setGeometry(0, y, width(), tile);
        y += tile + scaled(8);
    }
    const QSize indicator = m_indicator->sizeHint();
    // The indicator is anchored to the bottom edge, 48 above it, and does not depend on the number
    // of tiles.
    m_indicator->setGeometry((width() - indicator.width()) / 2, height() - 48 - indicator.height(),
        indicator.width(), indicator.height());
}

void Menubar::placePhone(const QList<MenubarTile*>& tiles)
{
    const int tile = scaled(56);
    const int gap = scaled(8);
    // Five tiles at scale 1 take 5 * 56 + 4 * 8 = 312, so a bar of 400 starts them at 44. The gaps
    // are narrower than in the bottom form, and no room is kept for an indicator because
    // relayout() hides it.
    const int listWidth = int(tiles.size()) * tile + std::max(0, int(tiles.size()) - 1) * gap;
    int x = (width() - listWidth) / 2;
    for (MenubarTile* shown : tiles) {
        shown->setGeometry(x, (height() - tile) / 2, tile, tile);
        x += tile + gap;
    }
}

void Menubar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), currentTheme().color(OmColorExtension::menubarBackground));
}

} // namespace ui
