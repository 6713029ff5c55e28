/*
 * Offers two radio buttons for the address mode and gives both the same callback. Each button gets
 * its own value and the mode in force; setMode() later hands a new mode to both, so that they
 * agree on which one is chosen.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/address_mode_widget.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_radio_button.h"

#include <QVBoxLayout>

namespace ui {

using domain::AddressMode;

AddressModeWidget::AddressModeWidget(
    AddressMode mode, std::function<void(AddressMode)> onChanged, QWidget* parent)
    : QWidget(parent)
{
    const auto& texts = ContextExtensions::l10n();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A plain label: the plural form of the count message.
    column->addWidget(new OmLabel(texts.simple_text_constant_address(2), OmTextExtension::sectionTitleText));
    const std::pair<AddressMode, QString> choices[]
        = { { AddressMode::dhcp, texts.network_settings_use_dhcp() },
              { AddressMode::manually, texts.network_settings_manually_ipv4() } };
    for (const auto& [value, label] : choices) {
        auto* button = new OmRadioButton<AddressMode>(value, mode, label, onChanged);
        // Named after the value rather than the translated label.
        button->setObjectName(QStringLiteral("AddressMode_") + domain::toText(value));
        // Kept for setMode() only; the layout makes this widget the owner of the buttons.
        m_buttons.append(button);
        column->addWidget(button);
    }
}

void AddressModeWidget::setMode(AddressMode mode)
{
    for (auto* button : m_buttons)
        button->setGroupValue(mode);
}

} // namespace ui
