/*
 * Turns mouse and key input over a child widget into tap and long-press callbacks. A left press
 * shades the area and, if there is a long-press callback, starts a one-shot timer; whichever comes
 * first, the release or the timeout, decides the gesture. Both end the pressed state, so one press
 * never leads to both callbacks.
 */
#include "presentation/utils/om_widgets/om_ink_well.h"

#include "presentation/utils/styles/om_focus_mark.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

OmInkWell::OmInkWell(QWidget* child, Callback onTap, Callback onLongPress, double radius, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_onTap(std::move(onTap))
    , m_onLongPress(std::move(onLongPress))
    , m_radius(radius)
    , m_holdTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("OmInkWell"));
    // Tab reaches the area, while a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    m_holdTimer->setSingleShot(true);
    m_holdTimer->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(m_holdTimer, &QTimer::timeout, this, &OmInkWell::longPressed);
}

void OmInkWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // This widget paints before its child, so the focus mark and the shade lie beneath the child's
    // content.
    OmFocusMark::paint(painter, *this, rect(), m_radius);
    if (!m_pressed)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor shade = currentTheme().scheme(SchemeColor::highlight);
    shade.setAlphaF(0.25);
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

void OmInkWell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_longPressFired = false;
    setPressed(true);
    // Without a long-press callback the timer stays off, and a press held for however long still
    // counts as a tap on release.
    if (m_onLongPress)
        m_holdTimer->start();
}

void OmInkWell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_holdTimer->stop();
    // Read before setPressed clears it. A release outside the area, or after a long press has
    // fired, taps nothing; the callback comes last, with no member used after it.
    const bool wasPressed = m_pressed;
    setPressed(false);
    if (wasPressed && !m_longPressFired && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void OmInkWell::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Without a tap callback these keys go to the base class like the others.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && m_onTap)
        m_onTap();
    else
        QWidget::keyPressEvent(event);
}

void OmInkWell::longPressed()
{
    // Set before the callback runs, so that the release still to come is not taken for a tap.
    m_longPressFired = true;
    setPressed(false);
    if (m_onLongPress)
        m_onLongPress();
}

void OmInkWell::setPressed(bool pressed)
{
    m_pressed = pressed;
    update();
}

} // namespace ui
