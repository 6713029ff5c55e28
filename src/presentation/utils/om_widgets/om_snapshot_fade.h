#pragma once

#include "presentation/utils/styles/om_color.h"

#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

namespace ui {

// Fades a widget in over the colour it stands on: a picture of the widget, taken once, is drawn over it at a
// rising opacity, so that each frame costs one blend where an opacity effect would paint the whole widget
// again (tens of milliseconds for a page of many tiles). The picture is taken on the first frame, after the
// widget's first layout, and again whenever something inside the widget was shown, hidden, added, removed or
// laid out anew (content that arrives during the fade shows in it, not at its end): on the first frame with
// no change since the frame before, or a few frames later at most, so that tiles built over several turns are
// pictured once, not on each frame while they come. A picture is taken over a few timer turns, a band of the
// widget at a time, and blended in a timer turn of its own; at the end the widget is uncovered the same way.
// Taps and clicks go through to the widget.
class OmSnapshotFade : public QWidget
{
    Q_OBJECT
public:
    // `behind`: the role of the colour the widget's parent paints under it.
    static void fadeIn(QWidget* widget, std::chrono::milliseconds duration, SchemeColor behind);
    // Runs `call` in a later turn once no fade stands over `widget` or a widget around it, or in the next
    // turn when none does; not at all when `widget` is gone by then. For work that can wait for the page to
    // settle: each frame of a fade that shares its turn with it comes later.
    static void afterFadeOver(QWidget& widget, std::function<void()> call);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OmSnapshotFade(QWidget* widget, SchemeColor behind);
    static OmSnapshotFade* fadeOver(const QWidget& widget);
    void follow();
    void step(double opacity);
    bool needsPicture();
    // The picture is taken a band at a time, as many bands as fit in a few milliseconds a turn and at least
    // one: a page of many tiles pictured whole took the UI thread for most of a frame's time in one turn.
    void takePicture();
    void takeBands();
    void takeBand(int index);
    int bandHeight() const;
    void goOn();
    // At the fade's end the page is uncovered a band a turn while the picture still shows it as it is: the
    // whole page painted again in one turn took as long as its picture. Otherwise it is uncovered at once.
    void end();
    void uncoverBand();
    // Leaves the picture to the parent for the next fade.
    void leave();
    void noteChangeInside(QObject* watched, QEvent::Type type);

    QWidget* m_widget;
    SchemeColor m_behind;
    QPixmap m_picture;
    double m_opacity = 0;
    bool m_pictured = false;
    // Bands of the picture under way not taken yet.
    int m_bandsLeft = 0;
    // Rows of the widget uncovered at the fade's end.
    int m_uncovered = 0;
    // Something changed since the picture was taken; and since the last frame.
    bool m_changed = false;
    bool m_changing = false;
    // Frames since the first change the picture does not show yet.
    int m_heldFrames = 0;
    // The next band or the blend of a new picture; the next band uncovered at the end.
    QTimer m_next;
};

} // namespace ui
