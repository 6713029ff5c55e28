#include "presentation/quorvane_session/device_management/device_assignments/device_tiles_view.h"

#include "application/light_management/event_management/event_management_cubit.h"
#include "domain/light_management/events/switch_state_updated.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/tiles/om_device_tile.h"
#include "presentation/utils/styles/insets.h"

#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace ui {
namespace {

QString tileKey(const domain::PhysicalDeviceValue& device, bool selected)
{
    return device->id() + (selected ? QStringLiteral("|1") : QStringLiteral("|0"));
}

} // namespace

DeviceTilesView::DeviceTilesView(
    std::shared_ptr<app::EventManagementCubit> events, OnSelect onSelect, QWidget* parent)
    : QWidget(parent)
    , m_events(std::move(events))
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("DeviceTilesView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_lights = addSection(QStringLiteral("Lights"));
    column->addSpacing(static_cast<int>(Insets::xl()));
    m_sensors = addSection(QStringLiteral("Sensors"));
    column->addSpacing(static_cast<int>(Insets::xl()));
    m_switches = addSection(QStringLiteral("Couplers"));
    column->addStretch(1);
    m_eventSubscription
        = m_events->stream().listen([this](const app::EventManagementState& state) { onEvent(state); });
}

DeviceTilesView::Section DeviceTilesView::addSection(const QString& key)
{
    auto* title = new OmLabel({}, OmTextExtension::groupSectionHeaderText);
    title->setObjectName(key + QStringLiteral("SectionTitle"));
    auto* tiles = new WrappedTiles(Insets::xs());
    tiles->setObjectName(key + QStringLiteral("SectionTiles"));
    const QSize cell = OmLightDeviceTile::sizeFor(false);
    tiles->setTileSize(cell.width(), cell.width(), cell.height());
    // The tiles in sight when the page first shows come a slice a turn: built at once, they and the frame
    // that shows them made one long turn.
    tiles->buildAfterFirstShow();
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(Insets::sm()));
    column->addWidget(title);
    column->addWidget(tiles);
    layout()->addWidget(section);
    return { title, tiles, {} };
}

void DeviceTilesView::render(Devices devices)
{
    m_devices = std::move(devices);
    m_logicalLights = domain::LogicalDeviceIndex(m_devices.logicalLights);
    // Made with its page, the view builds its tiles in a turn of their own after the page's first picture:
    // a line's tiles took milliseconds of the turn that shows the page. Their cells are kept meanwhile. A
    // non-zero pause, so that timers and input get their turn in between.
    const bool tilesLater = !isVisible();
    renderSections(tilesLater);
    if (tilesLater)
        QTimer::singleShot(std::chrono::milliseconds(1), this, [this] { renderSections(false); });
    followSwitches();
}

void DeviceTilesView::renderSections(bool tilesLater)
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    renderSection(m_lights, texts.simple_text_constant_lights(int(m_devices.lights.size())), m_devices.lights,
        &m_logicalLights, tilesLater);
    renderSection(m_sensors, texts.simple_text_constant_sensors(int(m_devices.sensors.size())),
        m_devices.sensors, nullptr, tilesLater);
    renderSection(m_switches, texts.simple_text_constant_couplers(int(m_devices.switches.size())),
        m_devices.switches, nullptr, tilesLater);
}

// A line holds up to 64 devices, of which the lower part of the page may show a few rows: their tiles are
// built as they come into sight. A tile is kept while its device is listed with the same selection.
void DeviceTilesView::renderSection(Section& section, const QString& kind,
    const domain::PhysicalDeviceSet& devices, const domain::LogicalDeviceIndex* logicalLights,
    bool tilesLater)
{
    section.title->parentWidget()->setVisible(!devices.isEmpty());
    section.title->setText(kind + QStringLiteral(" (") + QString::number(devices.size()) + u')');
    if (tilesLater) {
        section.tiles->setTilesBuiltWhenSeen(devices.size(), {});
        return;
    }
    QList<WrappedTiles::KeptTile> tiles;
    for (const domain::PhysicalDeviceValue& device : devices) {
        const bool selected = m_devices.selected.contains(device);
        tiles.append({ tileKey(device, selected),
            [this, device, selected, logicalLights] { return tileFor(device, selected, logicalLights); } });
    }
    const qsizetype count = tiles.size();
    section.tiles->setTilesBuiltWhenSeen(count, WrappedTiles::keptTiles(std::move(tiles), section.built));
}

OmDeviceTile* DeviceTilesView::tileFor(
    const domain::PhysicalDeviceValue& device, bool selected, const domain::LogicalDeviceIndex* logicalLights)
{
    auto* tile = new OmDeviceTile({ .device = device,
        .isSelected = selected,
        .logicalLights = logicalLights ? *logicalLights : domain::LogicalDeviceIndex(),
        .onTapped = [this, device] { m_onSelect(device); } });
    tile->setObjectName(QStringLiteral("DeviceTile_") + device->id());
    return tile;
}

// The couplers' buttons are subscribed anew whenever their number differs from what is subscribed.
void DeviceTilesView::followSwitches()
{
    foundation::OrderedSet<QString> ids;
    QList<domain::LogicalDeviceValue> inputs;
    for (const domain::BasicSwitch& button : m_devices.logicalSwitches) {
        if (!ids.contains(button.id()))
            inputs.append(domain::LogicalDeviceValue(button));
        ids.insert(button.id());
    }
    if (m_resubscribing || ids.size() == m_events->subscribedIds().size())
        return;
    m_resubscribing = true;
    m_events->addListener(this);
    foundation::fireAndForget(
        resubscribe(QPointer(this), m_events, std::move(inputs)), QStringLiteral("device list events"));
}

QCoro::Task<> DeviceTilesView::resubscribe(QPointer<DeviceTilesView> self,
    std::shared_ptr<app::EventManagementCubit> events, QList<domain::LogicalDeviceValue> inputs)
{
    auto ending = events->unsubscribeAll();
    co_await std::move(ending);
    auto subscribing = events->subscribe(std::move(inputs));
    co_await std::move(subscribing);
    if (self)
        self->m_resubscribing = false;
}

void DeviceTilesView::onEvent(const app::EventManagementState& state)
{
    const auto* updated = state.as<app::EventManagementState::ObservableUpdated>();
    const auto* pressed
        = updated ? dynamic_cast<const domain::SwitchStateUpdated*>(updated->event.get()) : nullptr;
    if (!pressed || pressed->buttonState() != domain::ButtonState::longPressed)
        return;
    for (const domain::PhysicalDeviceValue& coupler : m_devices.switches) {
        if (!coupler->logicalDeviceIds().contains(pressed->deviceId()))
            continue;
        if (!m_devices.selected.contains(coupler))
            m_onSelect(coupler);
        return;
    }
}

} // namespace ui
