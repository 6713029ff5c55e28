#include "presentation/quorvane_session/device_management/widgets/device_management_body.h"

#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/enabled_area.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tile_icon.h"
#include "presentation/utils/om_widgets/tiles/om_device_tile.h"
#include "presentation/utils/styles/insets.h"

#include <QVBoxLayout>

namespace ui {
namespace {

QString sectionText(const QString& kind, qsizetype count)
{
    return kind + QStringLiteral(" (") + QString::number(count) + u')';
}

// Tiles of one device look alike while kind, marker and badge are the same.
QString tileKey(const domain::PhysicalDeviceValue& device, DeviceTileType type)
{
    return device->id() + u'|' + QString::number(static_cast<int>(type)) + u'|'
        + (device->status() == domain::DeviceStatus::ok ? u'0' : u'1');
}

} // namespace

DeviceManagementBody::DeviceManagementBody(OnDeviceTapped onDeviceTapped, QWidget* parent)
    : QWidget(parent)
    , m_onDeviceTapped(std::move(onDeviceTapped))
    , m_sectionsView(new QWidget)
    , m_searchView(new QWidget)
    , m_searchTitle(new OmLabel({}, OmTextExtension::groupSectionHeaderText))
    , m_searchTiles(new WrappedTiles(Insets::sm()))
{
    setObjectName(QStringLiteral("DeviceManagementBody"));
    auto* sections = new QVBoxLayout(m_sectionsView);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(static_cast<int>(Insets::sm()));
    m_sectionsView->setObjectName(QStringLiteral("DeviceSections"));
    m_lightSection = addSection(QStringLiteral("Lights"));
    m_sensorSection = addSection(QStringLiteral("Sensors"));
    m_switchSection = addSection(QStringLiteral("Couplers"));
    sections->addStretch(1);

    m_searchView->setObjectName(QStringLiteral("DeviceSearchView"));
    auto* search = new QVBoxLayout(m_searchView);
    search->setContentsMargins(0, 0, 0, 0);
    search->setSpacing(static_cast<int>(Insets::sm()));
    m_searchTitle->setObjectName(QStringLiteral("FoundDevicesTitle"));
    const QSize cell = OmLightDeviceTile::sizeFor(false);
    m_searchTiles->setTileSize(cell.width(), cell.width(), cell.height());
    // The turn that opens the page builds and paints all the rest of it: the loading tiles come in the turns
    // after.
    m_searchTiles->buildAfterFirstShow();
    search->addWidget(m_searchTitle);
    // Every loading tile is dimmed and inert: one veil over the grid does that, where an opacity effect per
    // tile would walk the whole window again for each tile on every paint.
    auto* loadingArea = new EnabledArea(m_searchTiles);
    loadingArea->setActive(false);
    search->addWidget(loadingArea);
    search->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, static_cast<int>(Insets::lg()), 0, 0);
    column->addWidget(m_sectionsView);
    column->addWidget(m_searchView);
    showSearch(0, 1);
}

DeviceManagementBody::Section DeviceManagementBody::addSection(const QString& key)
{
    auto* title = new OmLabel({}, OmTextExtension::groupSectionHeaderText);
    title->setObjectName(key + QStringLiteral("SectionTitle"));
    auto* tiles = new WrappedTiles(Insets::sm());
    tiles->setObjectName(key + QStringLiteral("SectionTiles"));
    // The sections first show in the turn that also sorts the line's devices and lays out and paints them:
    // the tiles of a line's up to 64 devices are built a slice a turn after it.
    tiles->buildAfterFirstShow();
    m_sectionsView->layout()->addWidget(title);
    m_sectionsView->layout()->addWidget(tiles);
    return { title, tiles, {} };
}

bool DeviceManagementBody::showsSearchView() const
{
    return !m_searchView->isHidden();
}

void DeviceManagementBody::render(const std::optional<domain::DeviceInterface>& shown,
    const app::GetPhysicalDevicesState& physical, const app::GetLogicalDevicesState& logical)
{
    const auto* devices = std::get_if<app::GetPhysicalDevicesLoaded>(&physical);
    const auto* logicalDevices = std::get_if<app::GetLogicalDevicesLoaded>(&logical);
    if (!shown) {
        showSearch(0, 1);
        return;
    }
    const int found = shown->scanInformation().deviceCount;
    if (!devices || !logicalDevices) {
        showSearch(found, found);
        return;
    }
    m_logical = logicalDevices->index;
    const bool anyDevice
        = !devices->lights.isEmpty() || !devices->sensors.isEmpty() || !devices->switches.isEmpty();
    if (anyDevice) {
        m_sensors = devices->filterSensorsByDeviceInterfaceId(shown->id());
        m_switches = devices->filterSwitchesByDeviceInterfaceId(shown->id());
        m_lights = devices->filterLightsByDeviceInterfaceId(shown->id());
    }
    if (shown->scanInformation().active)
        showSearch(found, found);
    else
        showSections();
}

int DeviceManagementBody::tileCount() const
{
    return static_cast<int>(
        m_lightSection.built.size() + m_sensorSection.built.size() + m_switchSection.built.size());
}

void DeviceManagementBody::showSections()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    const domain::PhysicalDeviceSet lights = domain::PhysicalDevice::sortLightsByType(m_lights, m_logical);
    showTiles(m_lightSection, texts.simple_text_constant_lights(int(lights.size())), lights);
    showTiles(m_sensorSection, texts.simple_text_constant_sensors(int(m_sensors.size())), m_sensors);
    showTiles(m_switchSection, texts.simple_text_constant_couplers(int(m_switches.size())), m_switches);
    m_searchView->hide();
    m_sectionsView->show();
}

// A line holds up to 64 devices: their tiles are built as they come into sight, and a section's cell is the
// size of a tile with a badge where any of its devices shows one.
void DeviceManagementBody::showTiles(
    Section& section, const QString& title, const domain::PhysicalDeviceSet& devices)
{
    section.title->setText(sectionText(title, devices.size()));
    QList<WrappedTiles::KeptTile> tiles;
    bool anyBadge = false;
    for (const domain::PhysicalDeviceValue& device : devices) {
        const QString key = tileKey(device, deviceTileTypeOf(device, m_logical));
        anyBadge = anyBadge || device->status() != domain::DeviceStatus::ok;
        tiles.append({ key, [this, device, key] { return tileFor(device, key); } });
    }
    const qsizetype count = tiles.size();
    section.tiles->setTilesBuiltWhenSeen(count, WrappedTiles::keptTiles(std::move(tiles), section.built));
    const QSize cell = OmLightDeviceTile::sizeFor(anyBadge);
    section.tiles->setTileSize(cell.width(), cell.width(), cell.height());
}

OmDeviceTile* DeviceManagementBody::tileFor(const domain::PhysicalDeviceValue& device, const QString& key)
{
    auto* tile = new OmDeviceTile({ .device = device,
        .logicalLights = m_logical,
        .onTapped = [this, device] { m_onDeviceTapped(device); },
        .showErrorBadge = device->status() != domain::DeviceStatus::ok });
    tile->setObjectName(QStringLiteral("DeviceTile_") + key.section(u'|', 0, 0));
    return tile;
}

void DeviceManagementBody::showSearch(int found, int tiles)
{
    m_searchTitle->setText(
        sectionText(ContextExtensions::l10n(this).device_management_found_devices(), found));
    m_searchTiles->setTilesBuiltWhenSeen(
        std::max(tiles, 0), [this](qsizetype index) { return loadingTile(index); });
    m_sectionsView->hide();
    m_searchView->show();
}

// Loading tiles all look alike: the one of a cell is made once and shown again in later searches. Inert
// under the grid's veil, a tile is only the marker of a device not yet known.
QWidget* DeviceManagementBody::loadingTile(qsizetype index)
{
    while (m_loadingTiles.size() <= index) {
        auto* tile = new OmTileIcon(
            std::nullopt, QStringLiteral(" "), false, OmTileIconStyle::inverted, m_searchTiles);
        tile->setObjectName(QStringLiteral("LoadingDeviceTile"));
        m_loadingTiles.append(tile);
    }
    return m_loadingTiles[index];
}

} // namespace ui
