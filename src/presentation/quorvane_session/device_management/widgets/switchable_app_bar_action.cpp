/*
 * Holds one app bar button and swaps it for a new one when its usable state flips, an unusable
 * button being one made with an empty callback.
 */
#include "presentation/quorvane_session/device_management/widgets/switchable_app_bar_action.h"

#include "presentation/utils/om_widgets/om_app_bar.h"

#include <QHBoxLayout>

namespace ui {

SwitchableAppBarAction::SwitchableAppBarAction(
    const QString& label, AppIcons icon, std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_icon(icon)
    , m_onPressed(std::move(onPressed))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // m_usable is still empty and so differs from true, which makes this call create the first
    // button.
    setUsable(true);
}

void SwitchableAppBarAction::setUsable(bool usable)
{
    if (m_usable == usable)
        return;
    m_usable = usable;
    // Whoever holds the pointer from button() must fetch it again after a change.
    delete m_button;
    m_button = new OmAppBarActionButton(m_label, m_icon, usable ? m_onPressed : std::function<void()> {});
    layout()->addWidget(m_button);
}

} // namespace ui
