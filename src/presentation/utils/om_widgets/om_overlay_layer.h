#pragma once

#include "presentation/utils/om_widgets/om_overlay_route.h"

#include <QWidget>

namespace ui {

class OmLoadingOverlay;
class OmSnackBarMessenger;

// The one layer above a window's content that holds its sheets, dialogs, snack bars, barrier and the global
// loading overlay. It takes clicks only where it shows something: everywhere while a route is open or the
// loading overlay is shown, else only on the snack bar. While a route is open, Tab cycles inside it and
// Escape closes it where it allows; when it closes, the focus returns to where it was before.
class OmOverlayLayer : public QWidget
{
    Q_OBJECT
public:
    // The layer of the context's window, created at the first request.
    static OmOverlayLayer* of(QWidget* context);
    ~OmOverlayLayer() override;

    OmOverlayRoute* push(QWidget* panel, OmOverlayRoute::Edge edge, int transitionMs = 300);
    // A sheet along the bottom of `page` that leaves the page usable and closes with it (persistent).
    OmOverlayRoute* pushPersistent(QWidget* panel, QWidget* page, int transitionMs = 300);
    // The open modal routes (dialogs and sheets with a barrier), the topmost last.
    OmOverlayRoute* topRoute() const;
    QList<OmOverlayRoute*> routes() const;
    QList<OmOverlayRoute*> persistentRoutes() const;
    // Closes the route that holds `context`, or the topmost one when `context` is in none.
    static bool pop(QWidget* context, std::optional<QVariant> result = std::nullopt);
    // Closes, without a value, the route that holds `widget`; no other route when none does.
    static bool closeRouteHolding(QWidget* widget);

    OmSnackBarMessenger* messenger() const { return m_messenger; }
    OmLoadingOverlay* loadingOverlay() const { return m_loadingOverlay; }
    // Lays out routes and the snack bar again and narrows the clickable region.
    void relayout();

    static QColor barrierColor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    class Barrier;

    explicit OmOverlayLayer(QWidget* window);

    void routeClosed(OmOverlayRoute* route);
    void placePersistent(OmOverlayRoute& route);

    QList<QPointer<OmOverlayRoute>> m_routes;
    Barrier* m_barrier;
    OmSnackBarMessenger* m_messenger;
    OmLoadingOverlay* m_loadingOverlay;
};

} // namespace ui
