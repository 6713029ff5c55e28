#pragma once

#include "presentation/quorvane_session/dashboard_page/devices/device_tile_info.h"

#include <QList>
#include <QWidget>

namespace ui {

class DeviceCountRow;

// The count line of a device kind that unfolds to show the caller's list below it. A click, Space or Enter
// on the line opens or closes it; it starts closed.
class ExpandableDeviceTile : public QWidget
{
    Q_OBJECT
public:
    ExpandableDeviceTile(
        DeviceTileInfo kind, int count, const QList<QWidget*>& content, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QWidget* header() const { return m_header; }
    QWidget* body() const { return m_body; }
    DeviceCountRow* row() const { return m_row; }

    static constexpr int headerHeight = 70;

Q_SIGNALS:
    void expandedChanged(bool expanded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Arrow;

    QWidget* m_header;
    DeviceCountRow* m_row;
    Arrow* m_arrow;
    QWidget* m_body;
    bool m_expanded = false;
};

} // namespace ui
