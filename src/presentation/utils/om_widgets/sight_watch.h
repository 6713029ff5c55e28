#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QAbstractScrollArea;
class QWidget;

namespace ui {

// Which part of a widget the window shows, for views that build their items only once they come into sight:
// the view of the scroll area around the widget (or of the widget itself where it is the one that scrolls),
// else the window. Calls back whenever that part may have changed: the view scrolled or resized, the widget
// shown or moved.
class SightWatch : public QObject
{
    Q_OBJECT
public:
    SightWatch(QWidget* watched, std::function<void()> changed, QAbstractScrollArea* ownView = nullptr);

    // The part of `content` (the watched widget or one inside it) in sight, in the coordinates of `content`;
    // empty while the widget stands in no window of its own.
    QRect seen(const QWidget* content);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QAbstractScrollArea* outer);

    QWidget* m_watched;
    std::function<void()> m_changed;
    QAbstractScrollArea* m_ownView;
    QPointer<QAbstractScrollArea> m_outer;
    // Kept apart from m_outer: the filter still sees events while the scroll area is being destroyed, when it
    // no longer is one.
    QPointer<QWidget> m_outerViewport;
};

} // namespace ui
