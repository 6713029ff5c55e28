/*
 * Paints a row of segments and turns clicks and keys into a selection by index. Mouse and keyboard
 * both end in choose(), which replaces the selection and then calls selectionChanged(). Widths are
 * measured from the labels on demand, and segmentRect() serves both painting and hit testing, so
 * the two agree. m_focusIndex is kept apart from the selection: the arrow keys move it without
 * choosing.
 */
#include "presentation/utils/om_widgets/om_segmented_button.h"

#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/om_focus_mark.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace ui {

namespace {
constexpr int sidePadding = 40;
constexpr int segmentHeight = 40;

// Shared by measuring and painting; with two different fonts the labels would not fit their
// segments.
QFont segmentFont()
{
    return TextStyle { 500, 14, {}, 1.0 }.font();
}
} // namespace

OmSegmentedButtonBase::OmSegmentedButtonBase(QStringList labels, QSet<int> selected, QWidget* parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
    , m_selected(std::move(selected))
{
    setObjectName(QStringLiteral("OmSegmentedButton"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OmSegmentedButtonBase::choose(int index)
{
    // Choosing the sole selected segment again is no change and calls nothing back. If 0 and 2
    // were selected at the start, choosing 0 still goes through and leaves only 0.
    if (index < 0 || index >= m_labels.size() || m_selected == QSet<int> { index })
        return;
    m_selected = { index };
    m_focusIndex = index;
    update();
    // Comes last, so that the handler already sees the new selection.
    selectionChanged(m_selected);
}

int OmSegmentedButtonBase::segmentWidth(int index) const
{
    const QFontMetricsF metrics(segmentFont());
    // Rounded up so that the text is not cut: an advance of 52.3 gives 53 + 80 = 133.
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(m_labels[index]))) + 2 * sidePadding;
}

QRect OmSegmentedButtonBase::segmentRect(int index) const
{
    // Segments stand side by side without gaps: with widths 133 and 120, segment 1 covers x from
    // 133 to 252.
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += segmentWidth(i);
    return { x, 0, segmentWidth(index), segmentHeight };
}

QSize OmSegmentedButtonBase::sizeHint() const
{
    int width = 0;
    for (int i = 0; i < m_labels.size(); ++i)
        width += segmentWidth(i);
    return { width, segmentHeight };
}

void OmSegmentedButtonBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OmTheme& theme = currentTheme();
    const QColor on = theme.color(OmColorExtension::filledButtonBackground);
    const QColor off = theme.color(OmColorExtension::filledButtonForeground);
    QPainterPath outline;
    // The half-pixel inset puts the 1-px outline on whole pixels inside the widget.
    outline.addRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Corners::smBorderCircular, Corners::smBorderCircular);
    // Keeps the square fills of the first and last segments within the rounded corners.
    painter.setClipPath(outline);
    painter.setFont(segmentFont());
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRect box = segmentRect(i);
        const bool selected = m_selected.contains(i);
        painter.fillRect(box, selected ? on : off);
        painter.setPen(selected ? off : on);
        painter.drawText(box, Qt::AlignCenter, m_labels[i]);
        // The divider lies in the segment's own box, after its fill, so no later fill covers it.
        if (i > 0) {
            painter.setPen(QPen(theme.scheme(SchemeColor::outline), 1));
            painter.drawLine(box.topLeft() + QPointF(0.5, 0), box.bottomLeft() + QPointF(0.5, 1));
        }
        if (i == m_focusIndex)
            OmFocusMark::paint(
                painter, *this, QRectF(box).adjusted(2, 2, -2, -2), Corners::smBorderCircular - 2);
    }
    // The outline's stroke lies half outside its path, and the clip would cut that half off.
    painter.setClipping(false);
    painter.setPen(QPen(theme.scheme(SchemeColor::outline), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

void OmSegmentedButtonBase::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_labels.size(); ++i)
        if (segmentRect(i).contains(event->position().toPoint()))
            choose(i);
}

void OmSegmentedButtonBase::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // The index stops at either end and does not wrap round.
        m_focusIndex = std::max(0, m_focusIndex - 1);
        update();
        break;
    case Qt::Key_Right:
        m_focusIndex = std::min(static_cast<int>(m_labels.size()) - 1, m_focusIndex + 1);
        update();
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(m_focusIndex);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace ui
