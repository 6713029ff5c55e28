#include "presentation/utils/om_widgets/om_overlay_layer.h"

#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

OmOverlayLayer::OmOverlayLayer(QWidget* window)
    : QWidget(window)
    , m_messenger(new OmSnackBarMessenger(this))
{
    setObjectName(QStringLiteral("OmOverlayLayer"));
    setFocusPolicy(Qt::StrongFocus);
    window->installEventFilter(this);
    setGeometry(window->rect());
    relayout();
}

OmOverlayLayer::~OmOverlayLayer()
{
    // Routes go first, while the layer is whole: they answer their waiters as they are torn down.
    for (const QPointer<OmOverlayRoute>& route : std::exchange(m_routes, {})) {
        if (route) {
            route->disconnect(this);
            delete route;
        }
    }
}

OmOverlayLayer* OmOverlayLayer::of(QWidget* context)
{
    QWidget* window = context->window();
    if (auto* existing = window->findChild<OmOverlayLayer*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* layer = new OmOverlayLayer(window);
    layer->show();
    return layer;
}

OmOverlayRoute* OmOverlayLayer::push(QWidget* panel, OmOverlayRoute::Edge edge, int transitionMs)
{
    panel->setParent(this);
    auto* route = new OmOverlayRoute(panel, edge, transitionMs, this);
    m_routes << route;
    connect(route, &OmOverlayRoute::gone, this, [this] { relayout(); });
    connect(route, &OmOverlayRoute::closed, this, [this] {
        update();
        relayout();
    });
    panel->show();
    relayout();
    route->place(rect());
    raise();
    // Focus moves into the sheet so that Tab and Escape act there.
    panel->setFocus(Qt::PopupFocusReason);
    if (QWidget* next = panel->nextInFocusChain(); next && panel->isAncestorOf(next))
        next->setFocus(Qt::TabFocusReason);
    return route;
}

QList<OmOverlayRoute*> OmOverlayLayer::routes() const
{
    QList<OmOverlayRoute*> open;
    for (const QPointer<OmOverlayRoute>& route : m_routes)
        if (route && !route->isClosing())
            open << route;
    return open;
}

OmOverlayRoute* OmOverlayLayer::topRoute() const
{
    const QList<OmOverlayRoute*> open = routes();
    return open.isEmpty() ? nullptr : open.last();
}

bool OmOverlayLayer::pop(QWidget* context, std::optional<QVariant> result)
{
    OmOverlayLayer* layer = of(context);
    const QList<OmOverlayRoute*> open = layer->routes();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if ((*it)->panel() && (*it)->panel()->isAncestorOf(context)) {
            (*it)->finish(std::move(result));
            return true;
        }
    }
    if (open.isEmpty())
        return false;
    open.last()->finish(std::move(result));
    return true;
}

void OmOverlayLayer::relayout()
{
    m_routes.removeAll(nullptr);
    for (const QPointer<OmOverlayRoute>& route : m_routes)
        route->place(rect());
    m_messenger->place(rect());
    if (!routes().isEmpty()) {
        clearMask();
        raise();
        return;
    }
    const QRect bar = m_messenger->barGeometry();
    QRegion region = bar.isEmpty() ? QRegion(0, 0, 1, 1) : QRegion(bar);
    for (const QPointer<OmOverlayRoute>& route : m_routes)
        if (route->panel())
            region += route->panel()->geometry();
    setMask(region);
    if (!bar.isEmpty())
        raise();
}

QColor OmOverlayLayer::barrierColor()
{
    return QColor::fromRgba(0x61000000);
}

bool OmOverlayLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        relayout();
    }
    return QWidget::eventFilter(watched, event);
}

void OmOverlayLayer::paintEvent(QPaintEvent*)
{
    if (routes().isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), barrierColor());
}

void OmOverlayLayer::mousePressEvent(QMouseEvent* event)
{
    // A tap on the barrier dismisses the topmost sheet without a value.
    if (OmOverlayRoute* top = topRoute();
        top && !top->panel()->geometry().contains(event->position().toPoint()))
        top->finish(std::nullopt);
}

void OmOverlayLayer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && topRoute()) {
        topRoute()->finish(std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ui
