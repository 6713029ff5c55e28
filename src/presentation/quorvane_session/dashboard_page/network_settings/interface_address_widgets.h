#pragma once

#include <QWidget>

#include <memory>

namespace app {
class NetworkSettingsCubit;
class NetworkSettingsState;
} // namespace app

namespace ui {

class AddressModeWidget;
class AddressWidget;
class OmToggleSwitch;

// The panel of the Ethernet interface at an index: its address mode, its address when set by hand and,
// on controllers that report it, its DHCP server switch.
class InterfaceAddressWidgets : public QWidget
{
    Q_OBJECT
public:
    InterfaceAddressWidgets(
        int index, std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent = nullptr);

    void render(const app::NetworkSettingsState& state);

private:
    QWidget* dhcpServerRow();

    int m_index;
    std::shared_ptr<app::NetworkSettingsCubit> m_cubit;
    AddressModeWidget* m_mode;
    QWidget* m_manual;
    AddressWidget* m_address;
    QWidget* m_dhcpServer;
    OmToggleSwitch* m_dhcpServerSwitch = nullptr;
};

} // namespace ui
