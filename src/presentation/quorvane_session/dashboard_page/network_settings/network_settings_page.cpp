/*
 * Creates the page content on the first show and asks it to load missing settings on each show.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/network_settings_page.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/network_settings_page_content.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QVBoxLayout>

namespace ui {

NetworkSettingsPage::NetworkSettingsPage(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void NetworkSettingsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The holders are looked up starting from this widget, so the lookup waits until the page is
    // shown instead of running in the constructor, where the page may not have its place yet.
    if (!m_content) {
        m_content = new NetworkSettingsPageContent(HolderProvider::read<app::NetworkSettingsCubit>(*this),
            HolderProvider::read<app::QuorvaneConnectionCubit>(*this));
        layout()->addWidget(m_content);
    }
    m_content->loadWhenMissing();
}

} // namespace ui
