/*
 * Builds the panel of one interface and turns its controls into edits of the desired settings. The
 * mode choice and the DHCP server switch each look up the interface at the panel's index and hand
 * the holder a changed copy; the address rows write through the holder themselves. Render goes the
 * other way and decides from the interface which parts are visible. The index is fixed for the
 * life of the panel, so each access checks it against the present list.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/interface_address_widgets.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/address_mode_widget.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/address_widget.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/space.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

using domain::AddressMode;

constexpr int manualIndent = 30;

} // namespace

InterfaceAddressWidgets::InterfaceAddressWidgets(
    int index, std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent)
    : QWidget(parent)
    , m_index(index)
    , m_cubit(std::move(cubit))
{
    setObjectName(QStringLiteral("InterfaceAddressWidgets%1").arg(index));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The interface is read from the holder when the mode changes, not captured here, so the copy
    // starts from the latest edit and keeps what was typed meanwhile. A missing or shorter list
    // makes the change a no-op.
    m_mode = new AddressModeWidget(AddressMode::dhcp, [this](AddressMode mode) {
        const auto& interfaces = m_cubit->state().desiredNetworkSettings().interfaces;
        if (interfaces && m_index < interfaces->size())
            m_cubit->setNetworkInterfaceSettings(
                interfaces->at(m_index).copyWith({ .useDhcp = mode == AddressMode::dhcp }));
    });
    // The addresses are a section of their own: the gap between sections sets them off from the heading or
    // the tabs above, as the Wi-Fi part does.
    column->addWidget(VSpace::xxl());
    column->addWidget(m_mode);
    m_manual = new QWidget;
    auto* indented = new QHBoxLayout(m_manual);
    indented->setContentsMargins(manualIndent, 0, manualIndent, 0);
    m_address = new AddressWidget(AddressWidgetType::interface, index, m_cubit);
    indented->addWidget(m_address);
    column->addWidget(m_manual);
    m_dhcpServer = dhcpServerRow();
    column->addWidget(m_dhcpServer);
    column->addStretch(1);
}

QWidget* InterfaceAddressWidgets::dhcpServerRow()
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // Starts switched off until the first render sets it. As with the mode, the copy is made from
    // the interface as the holder has it at that moment.
    m_dhcpServerSwitch = new OmToggleSwitch(false, false, [this](bool on) {
        const auto& interfaces = m_cubit->state().desiredNetworkSettings().interfaces;
        if (interfaces && m_index < interfaces->size())
            m_cubit->setNetworkInterfaceSettings(
                interfaces->at(m_index).copyWith({ .enableDhcpServer = std::optional<bool>(on) }));
    });
    m_dhcpServerSwitch->setObjectName(QStringLiteral("DhcpServerSwitch"));
    line->addWidget(m_dhcpServerSwitch);
    line->addWidget(new HSpace(Insets::med()));
    line->addWidget(
        new OmLabel(ContextExtensions::l10n().network_settings_dhcp_server(), OmTextExtension::bodyText), 1);
    return row;
}

void InterfaceAddressWidgets::render(const app::NetworkSettingsState& state)
{
    const auto& interfaces = state.desiredNetworkSettings().interfaces;
    // The list can be absent or shorter than when the panel was made; the panel then keeps what it
    // last showed.
    if (!interfaces || m_index >= interfaces->size())
        return;
    const domain::NetworkInterfaceSettings& interface = interfaces->at(m_index);
    const AddressMode mode = interface.useDhcp() ? AddressMode::dhcp : AddressMode::manually;
    m_mode->setMode(mode);
    m_manual->setVisible(mode == AddressMode::manually);
    // The address rows are hidden under DHCP, so they are brought up to date only when they can be
    // seen; the render that switches to manual does it at once.
    if (mode == AddressMode::manually)
        m_address->render(state);
    // An unset value hides the row, while false shows it with the switch off. The value_or below
    // merely gives the hidden switch a defined position.
    m_dhcpServer->setVisible(interface.enableDhcpServer().has_value());
    m_dhcpServerSwitch->setValue(interface.enableDhcpServer().value_or(false));
}

} // namespace ui
