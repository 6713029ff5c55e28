/*
 * Draws a pulse from a single endless animation: each value change requests a repaint, and the
 * paint reads the phase back from the animation, so no other frame state has to be kept in step.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/pulsing_dot.h"

#include "presentation/utils/styles/om_theme.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>

namespace ui {
namespace {

constexpr int pulseMs = 1400;

} // namespace

PulsingDot::PulsingDot(Tone tone, double size, QWidget* parent)
    : QWidget(parent)
    , m_tone(tone)
{
    setObjectName(tone == Tone::green ? QStringLiteral("GreenPulsingDot") : QStringLiteral("RedPulsingDot"));
    // Presses on the dot go to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = static_cast<int>(size);
    setFixedSize(side, side);
    m_pulse.setStartValue(0.0);
    m_pulse.setEndValue(1.0);
    m_pulse.setDuration(pulseMs);
    m_pulse.setLoopCount(-1);
    connect(&m_pulse, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    m_pulse.start();
}

double PulsingDot::phase() const
{
    return m_pulse.currentValue().toDouble();
}

void PulsingDot::paintEvent(QPaintEvent*)
{
    const OmTheme& theme = currentTheme();
    const QColor colour
        = m_tone == Tone::green ? theme.color(OmColorExtension::success) : theme.scheme(SchemeColor::error);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    const double full = std::min(width(), height()) / 2.0;
    const double core = full * 0.16;
    const double t = phase();
    QColor ring = colour;
    ring.setAlphaF(0.45 * (1.0 - t));
    painter.setBrush(ring);
    // The ring starts at the size of the core and reaches the edge of the box just as its alpha
    // falls to 0, which hides the jump back to the start. With size 50, `full` is 25 and `core` 4,
    // so at phase 0.5 the radius is 14.5 and the alpha 0.225.
    const double radius = core + (full - core) * t;
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(colour);
    painter.drawEllipse(centre, core, core);
}

} // namespace ui
