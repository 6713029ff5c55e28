#pragma once

#include "domain/quorvane_system/network_settings/network_hotspot.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/client_connection_status.h"
#include "presentation/utils/styles/app_icons.h"

#include <QWidget>

#include <functional>

namespace ui {

// One Wi-Fi network the controller sees: its name (as plain text), the "CONNECTED" badge for the joined
// one, its signal in three steps and an arrow; a tap asks for its password.
class NetworkListItem : public QWidget
{
    Q_OBJECT
public:
    NetworkListItem(const domain::NetworkHotspot& hotspot, ClientConnectionStatus status,
        std::function<void()> onTap, QWidget* parent = nullptr);

    static AppIcons signalIcon(int signalQuality);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

} // namespace ui
