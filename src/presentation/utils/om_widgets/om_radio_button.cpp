/*
 * Paints a radio mark beside a wrapping label and leads left clicks and the Space, Return and
 * Enter keys into choose(). Choosing only calls the chosen() hook and leaves m_selected alone. The
 * mark changes when the owner answers through the template's setGroupValue(), which ends in
 * setSelected().
 */
#include "presentation/utils/om_widgets/om_radio_button.h"

#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/om_focus_mark.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {
constexpr int markBox = 40;
constexpr double markRadius = 10;
} // namespace

OmRadioButtonBase::OmRadioButtonBase(
    const QString& label, bool selected, std::optional<double> labelWidth, QWidget* parent)
    : QWidget(parent)
    , m_selected(selected)
    , m_label(new OmLabel(label, OmTextExtension::bodyText))
{
    auto* row = new QHBoxLayout(this);
    // The mark is painted, not laid out, so the margin keeps its 40 px free of the label.
    row->setContentsMargins(markBox, 0, 0, 0);
    row->setSpacing(0);
    m_label->setWordWrap(true);
    m_label->setMaxLines(2);
    // Without this the label, not this widget, would be the first to get clicks on the text.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (labelWidth)
        m_label->setFixedWidth(static_cast<int>(*labelWidth));
    row->addWidget(m_label, 1, Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumHeight(markBox);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void OmRadioButtonBase::choose()
{
    chosen();
}

void OmRadioButtonBase::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void OmRadioButtonBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OmTheme& theme = currentTheme();
    // In a row 60 high the mark's centre is (20, 30), level with the middle of a two-line label.
    const QPointF centre(markBox / 2.0, height() / 2.0);
    OmFocusMark::paint(
        painter, *this, QRectF(0, centre.y() - markBox / 2.0, markBox, markBox), markBox / 2.0);
    const QColor ring = m_selected ? theme.scheme(SchemeColor::primary) : theme.scheme(SchemeColor::hint);
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    // The 2-px pen straddles the path, so a radius of 9 gives an outer radius of 10.
    painter.drawEllipse(centre, markRadius - 1, markRadius - 1);
    if (m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ring);
        painter.drawEllipse(centre, 5.0, 5.0);
    }
}

void OmRadioButtonBase::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing after dragging off the widget chooses nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        choose();
}

void OmRadioButtonBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        choose();
    else
        QWidget::keyPressEvent(event);
}

} // namespace ui
