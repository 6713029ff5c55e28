#pragma once

#include "presentation/quorvane_session/dashboard_page/devices/device_tile_info.h"

#include <QWidget>

namespace ui {

class DeviceCountRow;
class OmShimmer;

// How many devices of one kind a set holds, as a tile that takes no taps. A single-column tile keeps to
// one column's width range, any other to the double range; a loading tile shows its content faded.
class DeviceTile : public QWidget
{
    Q_OBJECT
public:
    DeviceTile(DeviceTileInfo kind, int count, bool loading, bool singleColumn, QWidget* parent = nullptr);

    DeviceCountRow* row() const { return m_row; }
    OmShimmer* shimmer() const { return m_shimmer; }
    void setCount(int count, bool loading);

private:
    DeviceCountRow* m_row;
    OmShimmer* m_shimmer;
};

} // namespace ui
