#pragma once

#include <QWidget>

namespace ui {

// A 1-px line in the theme's divider colour, as long as it is laid out: horizontal or vertical.
class OmDivider : public QWidget
{
    Q_OBJECT

public:
    explicit OmDivider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
