#include "presentation/utils/om_widgets/om_overlay_layer.h"

#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

// The dimmed backdrop behind the open dialogs and sheets, below them. A widget of its own, so that hiding it
// repaints everything it covered: the layer's narrowing mask alone leaves opaque widgets below (a scroll
// area's content) showing the backdrop. Clicks pass through it to the layer.
class OmOverlayLayer::Barrier : public QWidget
{
public:
    explicit Barrier(QWidget* layer)
        : QWidget(layer)
    {
        setObjectName(QStringLiteral("OmOverlayBarrier"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), barrierColor()); }
};

OmOverlayLayer::OmOverlayLayer(QWidget* window)
    : QWidget(window)
    , m_barrier(new Barrier(this))
    , m_messenger(new OmSnackBarMessenger(this))
    , m_loadingOverlay(new OmLoadingOverlay(this))
{
    setObjectName(QStringLiteral("OmOverlayLayer"));
    // Given the keyboard only while a route with nothing to focus is open: a walk of the window's focus
    // chain must not stop at it when nothing is open.
    setFocusPolicy(Qt::NoFocus);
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
    QWidget* opener = QApplication::focusWidget();
    panel->setParent(this);
    auto* route = new OmOverlayRoute(panel, edge, transitionMs, this);
    route->setOpener(opener);
    m_routes << route;
    connect(route, &OmOverlayRoute::gone, this, [this] { relayout(); });
    connect(route, &OmOverlayRoute::closed, this, [this, route] { routeClosed(route); });
    panel->show();
    relayout();
    route->place(rect());
    raise();
    // Focus moves into the route (unless the panel placed it itself) so that Tab and Escape act there; with
    // nothing to focus in it, the layer holds the focus so that neither reaches the page below.
    if (QWidget* focused = QApplication::focusWidget(); focused && panel->isAncestorOf(focused))
        return route;
    setFocus(Qt::PopupFocusReason);
    if (!focusNextPrevChild(true))
        setFocus(Qt::PopupFocusReason);
    return route;
}

OmOverlayRoute* OmOverlayLayer::pushPersistent(QWidget* panel, QWidget* page, int transitionMs)
{
    panel->setParent(this);
    auto* route = new OmOverlayRoute(panel, OmOverlayRoute::Edge::bottom, transitionMs, this);
    route->setAnchor(page);
    route->setBarrierDismissible(false);
    route->setBackDismissible(false);
    page->installEventFilter(this);
    // The layer's mask follows the sheet while it slides in.
    panel->installEventFilter(this);
    m_routes << route;
    connect(route, &OmOverlayRoute::gone, this, [this] { relayout(); });
    connect(route, &OmOverlayRoute::closed, this, [this, route] { routeClosed(route); });
    panel->show();
    relayout();
    return route;
}

void OmOverlayLayer::placePersistent(OmOverlayRoute& route)
{
    QWidget* page = route.anchor();
    QWidget* panel = route.panel();
    const bool shown = page && page->isVisible();
    if (panel)
        panel->setVisible(shown);
    if (shown)
        route.place(QRect(page->mapTo(parentWidget(), QPoint()), page->size()));
}

void OmOverlayLayer::routeClosed(OmOverlayRoute* route)
{
    relayout();
    QWidget* focused = QApplication::focusWidget();
    const bool focusInRoute
        = !focused || focused == this || (route->panel() && route->panel()->isAncestorOf(focused));
    if (!focusInRoute)
        return;
    QWidget* opener = route->opener();
    if (opener && opener != this && opener->isEnabled() && opener->isVisible()) {
        opener->setFocus(Qt::PopupFocusReason);
        return;
    }
    // The opener cannot take the keyboard back (it is gone, or a busy form had left it): the route below
    // takes it, so that keys still reach the dialog the user sees.
    if (topRoute()) {
        setFocus(Qt::PopupFocusReason);
        focusNextPrevChild(true);
        return;
    }
    // Nothing open takes it: neither the layer nor the closing panel keeps it, so that the page shown next
    // (or Tab) gives it a place.
    if (focused)
        focused->clearFocus();
}

bool OmOverlayLayer::focusNextPrevChild(bool next)
{
    OmOverlayRoute* top = topRoute();
    if (!top || !top->panel())
        return QWidget::focusNextPrevChild(next);
    QWidget* panel = top->panel();
    QWidget* start = QApplication::focusWidget();
    if (!start || !panel->isAncestorOf(start))
        start = panel;
    // Walks the window's focus chain from the focused widget and stops at the next one inside the route. A
    // widget that hands its focus on (a spin box's line edit to its box) is passed, as Qt's own walk does:
    // focusing it would leave the focus where it was.
    QWidget* candidate = start;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (panel->isAncestorOf(candidate) && candidate->isVisibleTo(panel) && candidate->isEnabled()
            && (candidate->focusPolicy() & Qt::TabFocus) && !candidate->focusProxy()) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate != start);
    return false;
}

QList<OmOverlayRoute*> OmOverlayLayer::routes() const
{
    QList<OmOverlayRoute*> open;
    for (const QPointer<OmOverlayRoute>& route : m_routes)
        if (route && !route->isClosing() && !route->isPersistent())
            open << route;
    return open;
}

QList<OmOverlayRoute*> OmOverlayLayer::persistentRoutes() const
{
    QList<OmOverlayRoute*> open;
    for (const QPointer<OmOverlayRoute>& route : m_routes)
        if (route && !route->isClosing() && route->isPersistent())
            open << route;
    return open;
}

OmOverlayRoute* OmOverlayLayer::topRoute() const
{
    const QList<OmOverlayRoute*> open = routes();
    return open.isEmpty() ? nullptr : open.last();
}

bool OmOverlayLayer::closeRouteHolding(QWidget* widget)
{
    for (OmOverlayRoute* route : of(widget)->routes() + of(widget)->persistentRoutes()) {
        QWidget* panel = route->panel();
        if (panel && !route->isClosing() && (panel == widget || panel->isAncestorOf(widget))) {
            route->finish(std::nullopt);
            return true;
        }
    }
    return false;
}

bool OmOverlayLayer::pop(QWidget* context, std::optional<QVariant> result)
{
    OmOverlayLayer* layer = of(context);
    const QList<OmOverlayRoute*> open = layer->routes();
    const QList<OmOverlayRoute*> holders = layer->persistentRoutes() + open;
    for (auto it = holders.rbegin(); it != holders.rend(); ++it) {
        QWidget* panel = (*it)->panel();
        if (panel && (panel == context || panel->isAncestorOf(context))) {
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
    for (const QPointer<OmOverlayRoute>& route : m_routes) {
        if (route->isPersistent())
            placePersistent(*route);
        else
            route->place(rect());
    }
    m_messenger->place(rect());
    m_loadingOverlay->setGeometry(rect());
    const bool modal = !routes().isEmpty();
    m_barrier->setGeometry(rect());
    // Hidden while the layer still covers the window, so that its whole area is repainted.
    m_barrier->setVisible(modal);
    if (modal || m_loadingOverlay->isShown()) {
        clearMask();
        raise();
        return;
    }
    const QRect bar = m_messenger->barGeometry();
    QRegion region = bar.isEmpty() ? QRegion(0, 0, 1, 1) : QRegion(bar);
    bool panelShown = false;
    for (const QPointer<OmOverlayRoute>& route : m_routes) {
        if (route->panel() && route->panel()->isVisible()) {
            region += route->panel()->geometry();
            panelShown = true;
        }
    }
    setMask(region);
    // A persistent sheet stands over its page, as the snack bar does.
    if (!bar.isEmpty() || panelShown)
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
    } else if (watched != parentWidget()) {
        // A page that holds a persistent sheet, or the sheet, was shown, hidden, moved or resized.
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize || type == QEvent::Move)
            relayout();
    }
    return QWidget::eventFilter(watched, event);
}

void OmOverlayLayer::mousePressEvent(QMouseEvent* event)
{
    // A tap on the barrier dismisses the topmost route without a value, where it allows that.
    if (OmOverlayRoute* top = topRoute();
        top && top->isBarrierDismissible() && !top->panel()->geometry().contains(event->position().toPoint()))
        top->finish(std::nullopt);
}

void OmOverlayLayer::keyPressEvent(QKeyEvent* event)
{
    OmOverlayRoute* top = topRoute();
    if (event->key() == Qt::Key_Escape && top) {
        // A route that refuses the back key keeps it from the page below as well.
        if (top->isBackDismissible())
            top->finish(std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ui
