/*
 * Offers the two hotspot modes as radio buttons. A picked mode goes to the holder, and render
 * gives both buttons the desired mode as their group value, so the marked button follows the
 * holder's state.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/hotspot_mode_widgets.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_radio_button.h"

#include <QVBoxLayout>

namespace ui {

using domain::WifiHotspotMode;

HotspotModeWidgets::HotspotModeWidgets(std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent)
    : QWidget(parent)
{
    const auto& texts = ContextExtensions::l10n();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const std::pair<WifiHotspotMode, QString> choices[]
        = { { WifiHotspotMode::hotspot, texts.simple_text_constant_hotspot() },
              { WifiHotspotMode::client, texts.network_settings_connect_to_wifi() } };
    for (const auto& [value, label] : choices) {
        // The hotspot mode given as second value is just the group value to start with; the first
        // render replaces it. The callback keeps its own shared pointer to the holder, as this
        // widget stores none.
        auto* button = new OmRadioButton<WifiHotspotMode>(value, WifiHotspotMode::hotspot, label,
            [cubit](WifiHotspotMode mode) { cubit->setWifiHotspotMode(mode); });
        button->setObjectName(QStringLiteral("HotspotMode_") + domain::toText(value));
        m_buttons.append(button);
        column->addWidget(button);
    }
}

void HotspotModeWidgets::render(const app::NetworkSettingsState& state)
{
    for (auto* button : m_buttons)
        button->setGroupValue(state.desiredNetworkSettings().hotspotMode);
}

} // namespace ui
