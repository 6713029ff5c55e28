/*
 * Builds the Ethernet section and fits it to the number of interfaces in the desired settings. A
 * render first settles the heading, then rebuilds the panels if that number has changed, and then
 * passes the same state to whichever of the tabs or the single panel exists. The order matters,
 * because the rebuild replaces the very widgets that are rendered after it.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/ethernet_settings.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/interface_address_widgets.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/network_interface_tabs.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"

#include <QVBoxLayout>

namespace ui {

EthernetSettings::EthernetSettings(std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
{
    setObjectName(QStringLiteral("EthernetSettings"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new QWidget;
    auto* title = new QVBoxLayout(m_title);
    title->setContentsMargins(0, 0, 0, 0);
    title->addWidget(VSpace::xxl());
    title->addWidget(new OmLabel(ContextExtensions::l10n().network_settings_ethernet_settings_title(),
        OmTextExtension::sectionTitleText));
    column->addWidget(m_title);
    m_content = new QVBoxLayout;
    column->addLayout(m_content);
}

void EthernetSettings::render(const app::NetworkSettingsState& state)
{
    const auto& loaded = state.quorvaneNetworkSettings();
    m_title->setVisible(loaded && loaded->ethernetSettings());
    const auto& interfaces = state.desiredNetworkSettings().interfaces;
    const qsizetype count = interfaces ? interfaces->size() : 0;
    // The count starts unset, which differs even from 0, so the first render always rebuilds.
    // While the number stays the same the widgets are kept, and with them the chosen tab.
    if (m_count != count)
        rebuild(state, count);
    if (m_tabs)
        m_tabs->render(state);
    if (m_single)
        m_single->render(state);
}

void EthernetSettings::rebuild(const app::NetworkSettingsState& state, qsizetype count)
{
    m_count = count;
    // Deleting a null pointer does nothing, and a deleted widget leaves its layout by itself. With
    // a count of 0 both pointers stay null and render skips both.
    delete m_tabs;
    delete m_single;
    m_tabs = nullptr;
    m_single = nullptr;
    if (count > 1) {
        m_tabs = new NetworkInterfaceTabs(m_cubit, state);
        m_content->addWidget(m_tabs);
    } else if (count == 1) {
        m_single = new InterfaceAddressWidgets(0, m_cubit);
        m_content->addWidget(m_single);
    }
}

} // namespace ui
