#pragma once

#include "domain/quorvane_system/network_settings/network_address.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/address_widget_type.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace app {
class NetworkSettingsCubit;
class NetworkSettingsState;
} // namespace app

namespace ui {

// The rows of one edited IPv4 address: address and subnet mask, and the gateway, broadcast and DNS server
// where the address has them. Each typed part goes to the holder at once as a copy of the shown address.
class AddressWidget : public QWidget
{
    Q_OBJECT
public:
    AddressWidget(AddressWidgetType type, int index, std::shared_ptr<app::NetworkSettingsCubit> cubit,
        QWidget* parent = nullptr);

    void render(const app::NetworkSettingsState& state);

private:
    enum class Part { address, netmask, gateway, broadcast, dnsServer };

    domain::NetworkAddress shownAddress(const app::NetworkSettingsState& state) const;
    static QList<std::pair<Part, QString>> rowsOf(const domain::NetworkAddress& address);
    QWidget* row(Part part, const QString& value, bool phone);
    void changed(Part part, const QString& value);

    AddressWidgetType m_type;
    int m_index;
    std::shared_ptr<app::NetworkSettingsCubit> m_cubit;
    QVBoxLayout* m_rows;
    std::optional<QList<Part>> m_shownParts;
};

} // namespace ui
