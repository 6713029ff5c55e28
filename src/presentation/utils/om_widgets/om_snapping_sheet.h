#pragma once

#include <QEasingCurve>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;
class QVBoxLayout;

namespace ui {

class OmDragIndicator;

// A surface with a drag handle on top that the user drags between its smallest extent and its whole
// available height (extents are fractions of that height); a released drag snaps to the nearer of the two.
// A tap on the handle is reported, the owner decides where the sheet goes. Its owner places it: the sheet
// only keeps its height.
class OmSnappingSheet : public QWidget
{
    Q_OBJECT
public:
    explicit OmSnappingSheet(double minExtent, QWidget* parent = nullptr);

    // The content under the handle; the previous one goes.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    OmDragIndicator* handle() const { return m_handle; }

    double extent() const { return m_extent; }
    double minExtent() const { return m_minExtent; }
    void setMinExtent(double extent);
    void setAvailableHeight(int height);
    // The height the current extent gives.
    int sheetHeight() const;
    // Moves to `extent` in one second along a curve that starts fast and ends slowly.
    void animateTo(double extent);
    bool isAnimating() const;
    // Where a tap toggles the sheet: the handle without 100 on either side and 5 at the top.
    QRect handleTapArea() const;

    static constexpr int handleAnimationMs = 1000;
    static constexpr int snapAnimationMs = 250;
    // Flutter's ease-out curve.
    static QEasingCurve easeOut();

Q_SIGNALS:
    // The height changed; the owner places the sheet again.
    void extentChanged();
    // A drag ended at this height in pixels, before the sheet snaps.
    void dragEnded(int height);
    void handleTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setExtent(double extent);
    void runAnimation(double extent, int ms);
    double clamped(double extent) const;

    double m_minExtent;
    double m_extent;
    int m_available = 0;
    OmDragIndicator* m_handle;
    QPointer<QWidget> m_content;
    QVBoxLayout* m_column;
    QVariantAnimation* m_animation;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    double m_pressExtent = 0;
};

} // namespace ui
