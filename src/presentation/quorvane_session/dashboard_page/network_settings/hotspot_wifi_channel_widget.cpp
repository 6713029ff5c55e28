/*
 * Fills a dropdown with the channels a hotspot can use and ties it to the desired settings. A
 * chosen entry goes to the holder as a plain number, and render sets the dropdown to the number
 * the desired settings carry.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/hotspot_wifi_channel_widget.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_label.h"

#include <QVBoxLayout>

namespace ui {
namespace {

constexpr int lastChannel = 13;

} // namespace

HotspotWifiChannelWidget::HotspotWifiChannelWidget(
    std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent)
    : QWidget(parent)
{
    const auto& texts = ContextExtensions::l10n();
    // Automatic is the value 0, so it needs no optional. The loop then adds 1 to 13 with the
    // number as its own label, which makes 14 entries.
    OmDropdownButton<int>::Items items { { texts.simple_text_constant_automatic(), 0 } };
    for (int channel = 1; channel <= lastChannel; ++channel)
        items.append({ QString::number(channel), channel });
    m_channels = new OmDropdownButton<int>(
        0, [cubit](int channel) { cubit->setWifiChannel(channel); }, items);
    m_channels->setObjectName(QStringLiteral("WifiChannelDropdown"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new OmLabel(texts.network_settings_wifi_channel(), OmTextExtension::sectionTitleText));
    column->addWidget(m_channels, 0, Qt::AlignLeft);
}

void HotspotWifiChannelWidget::render(const app::NetworkSettingsState& state)
{
    m_channels->setValue(state.desiredNetworkSettings().wifiChannel);
}

} // namespace ui
