#pragma once

#include "domain/quorvane_system/network_settings/address_mode.h"

#include <QWidget>

#include <functional>

namespace ui {

template <class T> class OmRadioButton;

// "Addresses" with the choice of an automatic (DHCP) or a manual IPv4 address.
class AddressModeWidget : public QWidget
{
    Q_OBJECT
public:
    AddressModeWidget(domain::AddressMode mode, std::function<void(domain::AddressMode)> onChanged,
        QWidget* parent = nullptr);

    void setMode(domain::AddressMode mode);

private:
    QList<OmRadioButton<domain::AddressMode>*> m_buttons;
};

} // namespace ui
