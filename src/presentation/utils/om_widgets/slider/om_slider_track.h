#pragma once

#include <QWidget>
#include <functional>

namespace ui {

// The bar of the light parameter slider: the thumb at a value between min and max over an active (left)
// and inactive (right) track, or over the colour-temperature gradient. Pointer and keys move it; it tells
// its owner the raw positions and when a drag (or a tap) ends, and the keys it was given.
class OmSliderTrack : public QWidget
{
    Q_OBJECT
public:
    explicit OmSliderTrack(QWidget* parent = nullptr);

    void setRange(int min, int max);
    void setPosition(int value);
    void setGradient(bool gradient);
    int position() const { return m_position; }

    // The value (real, before any rounding) that a point of the track stands for.
    double valueAt(double x) const;
    // The horizontal centre of the thumb for a value.
    double xOf(double value) const;

    std::function<void(double)> onDrag;
    std::function<void()> onDragEnd;
    // Arrows, Page keys, Home and End, as the key code.
    std::function<void(int)> onKey;
    std::function<void()> onFocusOut;

    QSize sizeHint() const override { return { 300, 48 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRectF trackRect() const;

    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    bool m_gradient = false;
};

} // namespace ui
