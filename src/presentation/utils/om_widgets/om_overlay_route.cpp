/*
 * Runs one overlay panel through its life. A single 0 to 1 animation drives its place, and its
 * opacity too when it is centred; finish() turns the animation back towards 0. report() hands out
 * the result as soon as closing starts, while the panel is still leaving. Hiding the panel, gone()
 * and the deletion of panel and route follow when the way out has ended. The steps of the
 * animation place the panel within the area last given to place().
 */
#include "presentation/utils/om_widgets/om_overlay_route.h"

#include "foundation/async/post_call.h"
#include "presentation/utils/om_widgets/om_fade_effect.h"

#include <QVariantAnimation>
#include <QWidget>
#include <cmath>

namespace ui {

OmOverlayRoute::OmOverlayRoute(QWidget* panel, Edge edge, int transitionMs, QObject* parent)
    : QObject(parent)
    , m_panel(panel)
    , m_edge(edge)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(transitionMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { place(m_area); });
    if (m_edge == Edge::centre) {
        connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { fade(value.toDouble()); });
        // Puts the effect on before the first frame, so that a dialog does not flash up at full
        // opacity.
        fade(0.0);
    }
    // The way in ends here as well, so m_closing tells the two apart.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (!m_closing)
            return;
        // Hidden at once, so that the layer neither keeps taking clicks where it stood nor leaves its
        // picture there until the deferred delete.
        if (m_panel) {
            m_panel->hide();
            m_panel->deleteLater();
        }
        Q_EMIT gone();
        deleteLater();
    });
    m_animation->start();
}

OmOverlayRoute::~OmOverlayRoute()
{
    // A route torn down with its window still answers whoever waits for it.
    if (!m_reported)
        report(std::nullopt);
}

void OmOverlayRoute::report(std::optional<QVariant> result)
{
    m_reported = true;
    m_result = result;
    // Each pointer leads into a Closed object in a suspended coroutine, and the value is stored
    // there because the route may be deleted before the coroutine resumes. The exchange empties
    // the list, so no handle is resumed twice.
    for (const Waiter& waiter : std::exchange(m_waiters, {})) {
        *waiter.result = result;
        foundation::postCall([handle = waiter.handle] { handle.resume(); });
    }
    Q_EMIT closed(std::move(result));
}

// A wait that begins after the report never suspends and reads the live route; one that did
// suspend can fall back on the copy report() left in it.
std::optional<QVariant> OmOverlayRoute::Closed::await_resume()
{
    if (m_route && m_route->m_reported)
        return m_route->m_result;
    return m_result;
}

void OmOverlayRoute::fade(double t)
{
    if (!m_panel)
        return;
    // The effect exists only while fading: a resting dialog paints directly.
    if (t >= 1.0) {
        // Removing the effect also deletes it; the fade out makes a new one.
        m_panel->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<OmFadeEffect*>(m_panel->graphicsEffect());
    if (!effect) {
        effect = new OmFadeEffect(m_panel);
        m_panel->setGraphicsEffect(effect);
    }
    effect->setOpacity(t);
}

QRect OmOverlayRoute::placement(const QRect& area, double t) const
{
    if (!m_panel)
        return {};
    if (m_edge == Edge::centre) {
        // A centred panel (a dialog) tells its size for the window it stands in.
        const QSize size = m_panel->sizeHint().boundedTo(area.size());
        QRect centred(QPoint(), size);
        centred.moveCenter(area.center());
        return centred;
    }
    // right() is the last column inside, hence the + 1. With an area of 1000 from 0 and a panel of
    // 400, x is 1000 at t = 0, 800 at 0.5 and 600 at 1.
    if (m_edge == Edge::right) {
        const int width = m_panel->width();
        const int x = area.right() + 1 - static_cast<int>(std::lround(width * t));
        return { x, area.top(), width, area.height() };
    }
    const int height = m_panel->height();
    const int y = area.bottom() + 1 - static_cast<int>(std::lround(height * t));
    return { area.left(), y, area.width(), height };
}

void OmOverlayRoute::setAnchor(QWidget* anchor)
{
    m_persistent = true;
    m_anchor = anchor;
    connect(anchor, &QObject::destroyed, this, [this] { finish(std::nullopt); });
}

void OmOverlayRoute::place(const QRect& area)
{
    m_area = area;
    if (m_panel)
        m_panel->setGeometry(placement(area, m_animation->currentValue().toDouble()));
}

void OmOverlayRoute::finish(std::optional<QVariant> result)
{
    // The first close wins: a later call, even from a slot of closed(), changes neither result nor
    // animation.
    if (m_closing)
        return;
    m_closing = true;
    report(std::move(result));
    m_animation->stop();
    // Leaves from where the panel stands: closed at 0.6 on its way in, it runs from 0.6 to 0
    // without a jump.
    m_animation->setStartValue(m_animation->currentValue());
    m_animation->setEndValue(0.0);
    m_animation->start();
}

} // namespace ui
