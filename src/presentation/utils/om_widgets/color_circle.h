#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A filled circle of one colour and a fixed diameter.
class ColorCircle : public QWidget
{
    Q_OBJECT
public:
    ColorCircle(QColor color, int diameter, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace ui
