#pragma once

#include <QImage>
#include <QWidget>

namespace ui {

// Laid over an inactive part of a form: draws what lay under that part back over it, so that the part shows
// at a given opacity. It looks as an opacity effect does, without one: Qt draws an effect's widget off-screen
// on every paint and first walks every widget of the window, which on a large installation's window costs
// more than a frame.
class InactiveVeil : public QWidget
{
    Q_OBJECT
public:
    explicit InactiveVeil(QWidget* parent);

    void setOpacity(double opacity);
    // What lay under the veiled part before it drew itself, taken from the paint under way in `painter`.
    void takeBackdrop(QPainter& painter, const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_opacity = 1;
    QImage m_backdrop;
    QRect m_backdropPixels;
};

} // namespace ui
