/*
 * Puts a header above a body that can be hidden, and draws arrow, divider and focus frame by hand.
 * Input on the header reaches the tile through an event filter, which flips the state through
 * setExpanded; that call changes the body's visibility and requests a repaint, so body and arrow
 * follow the same flag. The arrow widget only reserves a place in the layout, and the tile paints
 * the chevron there.
 */
#include "presentation/utils/om_widgets/status_dialog/dialog_expansion_tile.h"

#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ui {

DialogExpansionTile::DialogExpansionTile(
    const QString& title, const QList<QWidget*>& children, bool initiallyExpanded, QWidget* parent)
    : QWidget(parent)
    , m_header(new QWidget)
    , m_arrow(new QWidget)
    , m_body(new QWidget)
    , m_expanded(initiallyExpanded)
{
    setObjectName(QStringLiteral("DialogExpansionTile"));
    auto* column = new QVBoxLayout(this);
    // The free pixel at the bottom belongs to the divider from paintEvent; child widgets are drawn
    // over their parent and could cover it.
    column->setContentsMargins(0, 0, 0, 1);
    column->setSpacing(0);
    m_header->setObjectName(QStringLiteral("DialogExpansionTileHeader"));
    m_header->setFocusPolicy(Qt::StrongFocus);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->installEventFilter(this);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 10, 8, 10);
    auto* label = new OmLabel(title, OmTextExtension::bodyText);
    label->setMaxLines(1);
    row->addWidget(label, 1);
    m_arrow->setFixedSize(16, 16);
    // Lets a click on the arrow fall through to the header, so that it toggles the tile like a
    // click on the title.
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_arrow);
    column->addWidget(m_header);
    auto* list = new QVBoxLayout(m_body);
    list->setContentsMargins(static_cast<int>(Insets::med()), 0, 0, 0);
    list->setSpacing(0);
    // Adding a child to the layout makes it a child of the body, so the tile owns the widgets
    // passed in.
    for (QWidget* child : children)
        list->addWidget(child);
    column->addWidget(m_body);
    m_body->setVisible(m_expanded);
}

void DialogExpansionTile::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_body->setVisible(expanded);
    update();
}

bool DialogExpansionTile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header) {
        const bool click = event->type() == QEvent::MouseButtonRelease;
        const bool key = event->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
                || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (click || key) {
            setExpanded(!m_expanded);
            return true;
        }
        // The focus frame is painted by the tile and not by the header, so the tile has to be
        // repainted when the header gains or loses focus.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

void DialogExpansionTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    painter.fillRect(QRect(0, height() - 1, width(), 1), theme.scheme(SchemeColor::divider));
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF arrow(m_arrow->mapTo(this, QPoint()), m_arrow->size());
    painter.setPen(QPen(theme.scheme(m_expanded ? SchemeColor::primary : SchemeColor::icon), 2));
    QPainterPath chevron;
    // With the arrow box from y 12 to 28, a closed tile has its ends at 17 and its tip at 23,
    // pointing down. An open one swaps the two and points up.
    const double top = m_expanded ? arrow.bottom() - 5 : arrow.top() + 5;
    const double tip = m_expanded ? arrow.top() + 5 : arrow.bottom() - 5;
    chevron.moveTo(arrow.left() + 3, top);
    chevron.lineTo(arrow.center().x(), tip);
    chevron.lineTo(arrow.right() - 3, top);
    painter.drawPath(chevron);
    if (m_header->hasFocus()) {
        painter.setPen(QPen(theme.scheme(SchemeColor::highlight), 1));
        painter.drawRect(QRectF(m_header->geometry()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

} // namespace ui
