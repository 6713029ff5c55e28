/*
 * Builds the Wi-Fi section once and afterwards only fills, shows and hides its parts. The
 * constructor nests them inside one shimmer: the switch with its notice, then the hotspot mode,
 * the channel, and the client's networks and address. State flows in through render, which the
 * owner has to call, as the constructor does not. Edits flow the other way, from the child widgets
 * and the password dialog into the shared cubit.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/wifi_settings.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/address_mode_widget.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/address_widget.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/hotspot_mode_widgets.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/hotspot_wifi_channel_widget.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/network_list_item.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/wifi_on_off_widgets.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/wifi_password_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/space.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {
namespace {

using domain::AddressMode;
using domain::WifiHotspotMode;

constexpr int wifiManualIndent = 30;

// Returns a box without margins or spacing and hands its layout out through the reference, so that
// callers can go on filling it. The box owns the layout.
QWidget* column(QVBoxLayout*& layout)
{
    auto* box = new QWidget;
    layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return box;
}

// The coroutine outlasts the call that starts it, so it keeps its own name and share of the cubit
// and still works if the section is deleted while the dialog is open. Cancel changes nothing; an
// empty password is passed on like any other.
QCoro::Task<> askPassword(
    QPointer<QWidget> context, std::shared_ptr<app::NetworkSettingsCubit> cubit, QString name)
{
    auto asking = WifiPasswordDialog::ask(context, name);
    const std::optional<QString> password = co_await std::move(asking);
    if (password)
        cubit->setWifiClient(name, *password);
}

} // namespace

WifiSettings::WifiSettings(std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
{
    setObjectName(QStringLiteral("WifiSettings"));
    QVBoxLayout* parts = nullptr;
    QWidget* section = column(parts);
    parts->addWidget(onOffPart());
    parts->addWidget(modePart());
    m_shimmer = new OmShimmer(section, true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_shimmer);
}

QWidget* WifiSettings::onOffPart()
{
    const auto& texts = ContextExtensions::l10n();
    QVBoxLayout* layout = nullptr;
    m_onOff = column(layout);
    layout->addWidget(VSpace::xxl());
    layout->addWidget(
        new OmLabel(texts.network_settings_wifi_settings_title(), OmTextExtension::sectionTitleText));
    m_switch = new WifiOnOffWidgets(m_cubit);
    layout->addWidget(m_switch);
    m_disabledHint
        = new OmInfoTile(texts.simple_text_constant_notice(), texts.network_settings_wifi_disabled_hint());
    m_disabledHint->setObjectName(QStringLiteral("WifiDisabledHint"));
    layout->addWidget(m_disabledHint);
    return m_onOff;
}

// The mode part holds the channel and client parts as children, so hiding it hides both, whatever
// their own visibility is.
QWidget* WifiSettings::modePart()
{
    QVBoxLayout* layout = nullptr;
    m_mode = column(layout);
    layout->addWidget(VSpace::xxl());
    m_hotspotMode = new HotspotModeWidgets(m_cubit);
    layout->addWidget(m_hotspotMode);
    QVBoxLayout* channelLayout = nullptr;
    // The gap lies in the same box as the channel widget, so both disappear together.
    m_channelPart = column(channelLayout);
    channelLayout->addWidget(VSpace::xxl());
    m_channel = new HotspotWifiChannelWidget(m_cubit);
    channelLayout->addWidget(m_channel);
    layout->addWidget(m_channelPart);
    layout->addWidget(clientPart());
    return m_mode;
}

QWidget* WifiSettings::clientPart()
{
    QVBoxLayout* layout = nullptr;
    m_client = column(layout);
    layout->addWidget(VSpace::xxl());
    layout->addWidget(new OmDivider);
    QVBoxLayout* networks = nullptr;
    QWidget* list = column(networks);
    list->setObjectName(QStringLiteral("WifiNetworkList"));
    // Kept because the list is empty here and showNetworks fills it later.
    m_networks = networks;
    layout->addWidget(list);
    layout->addWidget(new OmDivider);
    layout->addWidget(VSpace::xxl());
    const auto cubit = m_cubit;
    // DHCP is only the starting value; render sets the mode from the state.
    m_addressMode = new AddressModeWidget(
        AddressMode::dhcp, [cubit](AddressMode mode) { cubit->setWifiAddressMode(mode); });
    layout->addWidget(m_addressMode);
    m_manual = new QWidget;
    auto* indented = new QHBoxLayout(m_manual);
    indented->setContentsMargins(wifiManualIndent, 0, wifiManualIndent, 0);
    m_address = new AddressWidget(AddressWidgetType::client, 0, m_cubit);
    indented->addWidget(m_address);
    layout->addWidget(m_manual);
    return m_client;
}

// Goes from the outer parts to the inner ones and stops where the rest does not apply. Without
// hotspot settings nothing inside the mode part is updated, and outside client mode the network
// list and the address keep their last content until a client state arrives.
void WifiSettings::render(const app::NetworkSettingsState& state)
{
    const auto& loaded = state.quorvaneNetworkSettings();
    const app::DesiredNetworkSettings& desired = state.desiredNetworkSettings();
    m_shimmer->setLoading(!loaded);
    const bool hasWifi = loaded && loaded->hasActiveWifi();
    // While settings load it is not yet known whether Wi-Fi is active, so the title and switch
    // stand anyway and give the shimmer something to cover.
    m_onOff->setVisible(hasWifi || desired.isLoading);
    m_switch->render(state);
    m_disabledHint->setVisible(!desired.wifiEnabled);
    const bool hasHotspot = loaded && loaded->hotspotSettings();
    m_mode->setVisible(hasHotspot && desired.wifiEnabled);
    // Also protects the code below: listedNetworks dereferences the loaded settings and their
    // hotspot part without a check.
    if (!hasHotspot)
        return;
    m_hotspotMode->render(state);
    const bool client = desired.hotspotMode == WifiHotspotMode::client;
    m_channelPart->setVisible(!client);
    m_channel->render(state);
    m_client->setVisible(client);
    if (!client)
        return;
    showNetworks(listedNetworks(state));
    m_addressMode->setMode(desired.wifiAddressMode);
    m_manual->setVisible(desired.wifiAddressMode == AddressMode::manually);
    if (desired.wifiAddressMode == AddressMode::manually)
        m_address->render(state);
}

// Requires loaded settings with a hotspot part. The controller's reported connection comes before
// the user's choice: connected to A with B chosen, A is connected, B is connectingToHotspot and
// the others are notConnected. With A both connected and chosen, it stays connected. An empty
// choice matches no name.
QList<WifiSettings::ListedNetwork> WifiSettings::listedNetworks(const app::NetworkSettingsState& state)
{
    const domain::NetworkHotspotSettings& hotspot = *state.quorvaneNetworkSettings()->hotspotSettings();
    const std::optional<QString>& chosen = state.desiredNetworkSettings().wifiClientSsid;
    QList<ListedNetwork> networks;
    for (const domain::NetworkHotspot& network : hotspot.availableHotspots()) {
        ClientConnectionStatus status = ClientConnectionStatus::notConnected;
        if (hotspot.client().connected() && hotspot.client().ssid() == network.name())
            status = ClientConnectionStatus::connected;
        else if (chosen == network.name())
            status = ClientConnectionStatus::connectingToHotspot;
        networks.append({ network.name(), network.signalQuality(), status });
    }
    return networks;
}

// Rebuilds the rows only when the list differs from the one shown, so states that leave it alone
// do not replace the widgets. The signal quality counts too: a change from 70 to 65 in one network
// rebuilds the whole list. Before the first call the optional is empty and differs even from an
// empty list.
void WifiSettings::showNetworks(const QList<ListedNetwork>& networks)
{
    if (m_shownNetworks == networks)
        return;
    m_shownNetworks = networks;
    // takeAt passes ownership of the item to the caller, and deleting a layout item does not
    // delete its widget, so both are deleted here.
    while (QLayoutItem* item = m_networks->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype index = 0; index < networks.size(); ++index) {
        // Dividers stand only between rows: three networks give two dividers and five widgets in
        // the layout.
        if (index > 0)
            m_networks->addWidget(new OmDivider);
        const ListedNetwork& network = networks.at(index);
        // The row's handler runs long after this call, so it captures a copy of the name.
        const QString name = network.name;
        m_networks->addWidget(new NetworkListItem(domain::NetworkHotspot(name, network.signalQuality),
            network.status, [this, name] { chooseNetwork(name); }));
    }
}

// Returns at once while the dialog waits for its answer. The name is copied into the coroutine,
// because a rebuild of the list may delete the row it came from in the meantime.
void WifiSettings::chooseNetwork(const QString& name)
{
    foundation::fireAndForget(
        askPassword(QPointer<QWidget>(this), m_cubit, name), QStringLiteral("Wi-Fi password"));
}

} // namespace ui
