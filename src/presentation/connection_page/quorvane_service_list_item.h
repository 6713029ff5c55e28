#pragma once

#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"

#include <QWidget>

#include <functional>

namespace ui {

// One found controller: its name (the id for a controller still named "quorvane"), its product and a mark
// when it has been set up. Focusable; Enter, Space or a click picks it.
class QuorvaneServiceListItem : public QWidget
{
    Q_OBJECT

public:
    QuorvaneServiceListItem(domain::QuorvaneAdvertisement advertisement, std::function<void()> onPicked,
        QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_onPicked;
};

} // namespace ui
