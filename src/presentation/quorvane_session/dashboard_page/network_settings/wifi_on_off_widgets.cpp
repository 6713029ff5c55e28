/*
 * Shows the Wi-Fi switch beside its label: a flip goes to the cubit, and the position comes back
 * through render.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/wifi_on_off_widgets.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/space.h"

#include <QHBoxLayout>

namespace ui {

// The handler holds its own share of the cubit, so the widget needs no member for it.
WifiOnOffWidgets::WifiOnOffWidgets(std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent)
    : QWidget(parent)
    , m_switch(new OmToggleSwitch(false, false, [cubit](bool on) { cubit->setWifiEnabled(on); }))
{
    m_switch->setObjectName(QStringLiteral("WifiSwitch"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_switch);
    row->addWidget(new HSpace(Insets::med()));
    // The stretch of 1 gives the label the spare width.
    row->addWidget(
        new OmLabel(ContextExtensions::l10n().simple_text_constant_wifi(), OmTextExtension::bodyText), 1);
}

void WifiOnOffWidgets::render(const app::NetworkSettingsState& state)
{
    // The desired settings are shown, not the loaded ones, so an edit stays visible.
    m_switch->setValue(state.desiredNetworkSettings().wifiEnabled);
}

} // namespace ui
