#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <optional>

class QVariantAnimation;
class QWidget;

namespace ui {

// One modal surface on the overlay layer (a side sheet or a bottom sheet). It slides in, and when it is
// closed (with a value, or dismissed without one) it slides out, reports `closed` once and goes away.
class OmOverlayRoute : public QObject {
    Q_OBJECT
public:
    enum class Edge { right, bottom };

    OmOverlayRoute(QWidget* panel, Edge edge, int transitionMs, QObject* parent);
    ~OmOverlayRoute() override;

    QWidget* panel() const { return m_panel; }
    Edge edge() const { return m_edge; }
    bool isClosing() const { return m_closing; }
    // Where the panel stands in `area` at animation fraction `t` (0 outside, 1 fully in).
    QRect placement(const QRect& area, double t) const;
    void place(const QRect& area);
    void finish(std::optional<QVariant> result);

Q_SIGNALS:
    void closed(std::optional<QVariant> result);
    void gone();

private:
    QPointer<QWidget> m_panel;
    Edge m_edge;
    QVariantAnimation* m_animation;
    QRect m_area;
    bool m_closing = false;
    bool m_reported = false;
};

} // namespace ui
