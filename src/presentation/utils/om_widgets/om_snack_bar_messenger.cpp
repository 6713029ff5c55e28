/*
 * Holds the bar on screen in `m_current` and the waiting ones in a queue; a null current bar means
 * the place is free. A request starts at once when it is free, otherwise `close()` posts the step
 * to the next one. The timer and `removeCurrent()` both end in `close()`.
 */
#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"

#include "foundation/async/post_call.h"
#include "foundation/async/time_source.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"

#include <QTimer>

namespace ui {

OmSnackBarMessenger::OmSnackBarMessenger(QWidget* layer)
    : QObject(layer)
    , m_layer(layer)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &OmSnackBarMessenger::close);
}

OmSnackBarMessenger::~OmSnackBarMessenger()
{
    // Waiting bars are deleted without their `onClosed`; the current one is a child of the layer
    // and goes with it.
    m_timer->stop();
    for (Request& request : m_queue)
        delete request.bar;
}

void OmSnackBarMessenger::show(Request request)
{
    request.bar->setParent(m_layer);
    request.bar->hide();
    m_queue.push_back(std::move(request));
    if (!m_current.bar)
        showNext();
}

void OmSnackBarMessenger::removeCurrent()
{
    close();
}

void OmSnackBarMessenger::showNext()
{
    if (m_queue.empty())
        return;
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    m_current.bar->show();
    place(m_area);
    static_cast<OmOverlayLayer*>(m_layer)->relayout();
    foundation::TimeSource::setInterval(*m_timer, m_current.duration);
    m_timer->start();
}

void OmSnackBarMessenger::close()
{
    if (!m_current.bar)
        return;
    m_timer->stop();
    // Emptied before the callback runs, so that a `show()` made from `onClosed` finds the place
    // free.
    Request closing = std::exchange(m_current, Request {});
    closing.bar->hide();
    // The bar's own close signal may have led here, so it cannot be deleted on the spot.
    closing.bar->deleteLater();
    static_cast<OmOverlayLayer*>(m_layer)->relayout();
    if (closing.onClosed)
        closing.onClosed();
    // The next bar comes in a later step, after the closed one has left the screen.
    foundation::postCall([self = QPointer<OmSnackBarMessenger>(this)] {
        if (self && !self->m_current.bar)
            self->showNext();
    });
}

void OmSnackBarMessenger::place(const QRect& area)
{
    m_area = area;
    if (!m_current.bar)
        return;
    QWidget* bar = m_current.bar;
    const int width
        = m_current.width ? std::min(*m_current.width, area.width() - 2 * margin) : area.width() - 2 * margin;
    const int height = bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
    // `bottom()` is the last row inside the area, hence the + 1: with rows 0 to 799 and a height
    // of 60 the bar starts at 724 and leaves 16 below.
    bar->setGeometry(
        area.left() + (area.width() - width) / 2, area.bottom() + 1 - margin - height, width, height);
}

QRect OmSnackBarMessenger::barGeometry() const
{
    return m_current.bar && m_current.bar->isVisible() ? m_current.bar->geometry() : QRect();
}

} // namespace ui
