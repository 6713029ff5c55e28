#pragma once

#include <QWidget>
#include <functional>

class QTimer;

namespace ui {

// A tappable area around a child with a rounded pressed shade: a click (or Space / Enter) calls `onTap`, a
// press held for the platform's press-and-hold time calls `onLongPress` instead. A missing callback makes
// that gesture do nothing.
class OmInkWell : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    OmInkWell(QWidget* child, Callback onTap, Callback onLongPress = {}, double radius = 6,
        QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void longPressed();
    void setPressed(bool pressed);

    QWidget* m_child;
    Callback m_onTap;
    Callback m_onLongPress;
    double m_radius;
    QTimer* m_holdTimer;
    bool m_pressed = false;
    bool m_longPressFired = false;
};

} // namespace ui
