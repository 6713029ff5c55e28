#pragma once

#include <QWidget>

#include <functional>

namespace ui {

// Reports the luminaires that belong to no group and offers to assign them.
class UnassignedLightsTile : public QWidget
{
    Q_OBJECT

public:
    UnassignedLightsTile(
        qsizetype count, std::function<void()> onAssign, bool phone, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
