#pragma once

#include "presentation/utils/om_widgets/om_overlay_route.h"

#include <QWidget>

namespace ui {

class OmSnackBarMessenger;

// The one layer above a window's content that holds its sheets, its snack bars and its barrier. It takes
// clicks only where it shows something: the barrier while a sheet is open, else only the snack bar.
class OmOverlayLayer : public QWidget
{
    Q_OBJECT
public:
    // The layer of the context's window, created at the first request.
    static OmOverlayLayer* of(QWidget* context);
    ~OmOverlayLayer() override;

    OmOverlayRoute* push(QWidget* panel, OmOverlayRoute::Edge edge, int transitionMs = 300);
    OmOverlayRoute* topRoute() const;
    QList<OmOverlayRoute*> routes() const;
    // Closes the route that holds `context`, or the topmost one when `context` is in none.
    static bool pop(QWidget* context, std::optional<QVariant> result = std::nullopt);

    OmSnackBarMessenger* messenger() const { return m_messenger; }
    // Lays out routes and the snack bar again and narrows the clickable region.
    void relayout();

    static QColor barrierColor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit OmOverlayLayer(QWidget* window);

    QList<QPointer<OmOverlayRoute>> m_routes;
    OmSnackBarMessenger* m_messenger;
};

} // namespace ui
