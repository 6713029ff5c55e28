#pragma once

#include "application/light_management/device_management/get_device_count_state.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_tile_info.h"

#include <QWidget>

#include <array>
#include <utility>

namespace ui {

class DashboardItem;
class DeviceTile;

// How many luminaires, sensors and push-button couplers the controller holds, counted again whenever the
// section gains the focus.
class DeviceSection : public QWidget
{
    Q_OBJECT

public:
    // `parent` must stand below the widget that provides the session's holders.
    explicit DeviceSection(QWidget* parent);

    // The grid's columns for the double columns that fit into the window: that many from three on, three
    // for two, else two.
    static int columnsFor(int doubleColumns);

    void focusGained();
    const QList<DeviceTile*>& tiles() const { return m_tiles; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void countSoon();
    void count();
    void render(const app::GetDeviceCountState& state);
    bool isLoading() const;
    std::array<std::pair<DeviceTileInfo, int>, 3> shownCounts() const;
    void layOut();
    void keepAspect();

    DashboardItem* m_frame;
    QList<DeviceTile*> m_tiles;
    app::GetDeviceCountState m_state;
    int m_doubleColumns = -1;
    foundation::StreamSubscription m_states;
};

} // namespace ui
