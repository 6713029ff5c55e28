#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <coroutine>
#include <optional>
#include <vector>

class QVariantAnimation;
class QWidget;

namespace ui {

// One modal surface on the overlay layer: a side sheet or a bottom sheet that slides in, or a dialog that
// fades in at the centre. When it is closed (with a value, or dismissed without one) it leaves the same way,
// reports `closed` once and goes away.
class OmOverlayRoute : public QObject
{
    Q_OBJECT
public:
    enum class Edge { right, bottom, centre };

    OmOverlayRoute(QWidget* panel, Edge edge, int transitionMs, QObject* parent);
    ~OmOverlayRoute() override;

    QWidget* panel() const { return m_panel; }
    Edge edge() const { return m_edge; }
    bool isClosing() const { return m_closing; }
    // A tap on the barrier closes the route without a value (true unless set otherwise).
    bool isBarrierDismissible() const { return m_barrierDismissible; }
    void setBarrierDismissible(bool dismissible) { m_barrierDismissible = dismissible; }
    // Escape, the desktop's back key, closes the route without a value (true unless set otherwise).
    bool isBackDismissible() const { return m_backDismissible; }
    void setBackDismissible(bool dismissible) { m_backDismissible = dismissible; }
    // A persistent route stands over its anchor (a page frame) only, without a barrier: the page stays
    // usable, the route shows while the anchor is visible and closes when the anchor goes away.
    bool isPersistent() const { return m_persistent; }
    QWidget* anchor() const { return m_anchor; }
    void setAnchor(QWidget* anchor);
    // The widget that had the focus when the route opened; it gets it back when the route closes.
    QWidget* opener() const { return m_opener; }
    void setOpener(QWidget* opener) { m_opener = opener; }
    // Where the panel stands in `area` at animation fraction `t` (0 outside, 1 fully in).
    QRect placement(const QRect& area, double t) const;
    void place(const QRect& area);
    void finish(std::optional<QVariant> result);

    // Awaits the value the route closes with (none when dismissed or torn down with its window). The
    // waiting coroutine resumes after the step that closed the route.
    class Closed
    {
    public:
        explicit Closed(OmOverlayRoute* route)
            : m_route(route)
        {
        }
        bool await_ready() const { return !m_route || m_route->m_reported; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            m_route->m_waiters.push_back({ &m_result, handle });
        }
        std::optional<QVariant> await_resume();

    private:
        QPointer<OmOverlayRoute> m_route;
        std::optional<QVariant> m_result;
        friend class OmOverlayRoute;
    };
    Closed waitClosed() { return Closed(this); }

Q_SIGNALS:
    void closed(std::optional<QVariant> result);
    void gone();

private:
    struct Waiter
    {
        std::optional<QVariant>* result;
        std::coroutine_handle<> handle;
    };
    void report(std::optional<QVariant> result);
    void fade(double t);

    QPointer<QWidget> m_panel;
    Edge m_edge;
    QVariantAnimation* m_animation;
    QRect m_area;
    bool m_closing = false;
    bool m_reported = false;
    bool m_barrierDismissible = true;
    bool m_backDismissible = true;
    QPointer<QWidget> m_opener;
    QPointer<QWidget> m_anchor;
    bool m_persistent = false;
    std::optional<QVariant> m_result;
    std::vector<Waiter> m_waiters;
};

} // namespace ui
