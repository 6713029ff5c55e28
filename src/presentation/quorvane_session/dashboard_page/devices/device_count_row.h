#pragma once

#include "presentation/quorvane_session/dashboard_page/devices/device_tile_info.h"

#include <QWidget>

namespace ui {

class OmLabel;

// The line of a device count tile: the kind's icon, then the count over the kind's name (at most two
// lines), centred vertically.
class DeviceCountRow : public QWidget
{
    Q_OBJECT
public:
    DeviceCountRow(DeviceTileInfo kind, int count, bool singleColumn, QWidget* parent = nullptr);

    OmLabel* countLabel() const { return m_count; }
    OmLabel* kindLabel() const { return m_kind; }
    void setCount(int count);

private:
    DeviceTileInfo m_deviceKind;
    OmLabel* m_count;
    OmLabel* m_kind;
};

} // namespace ui
