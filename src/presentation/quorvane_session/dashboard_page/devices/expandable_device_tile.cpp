/*
 * Builds a tile from a count line and a list below it that can be folded away. The header has no
 * class of its own: the tile watches it through an event filter and turns clicks and keys into
 * setExpanded(). That method is the one place where the flag, the body's visibility and the
 * chevron change together, whether the user or a caller asks for it.
 */
#include "presentation/quorvane_session/dashboard_page/devices/expandable_device_tile.h"

#include "presentation/quorvane_session/dashboard_page/devices/device_count_row.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ui {

// The chevron at the end of the header, in the primary colour, pointing down while closed.
class ExpandableDeviceTile::Arrow : public QWidget
{
public:
    Arrow()
    {
        setFixedSize(16, 16);
        // Lets a click on the chevron pass through to the header, where the event filter sees it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setExpanded(bool expanded)
    {
        m_expanded = expanded;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(currentTheme().scheme(SchemeColor::primary), 2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath chevron;
        // The y axis points down. Closed, the ends lie at 5.5 and the tip at 10.5, so the chevron
        // points down; open, the two values swap and it points up.
        const double top = m_expanded ? 10.5 : 5.5;
        const double tip = m_expanded ? 5.5 : 10.5;
        chevron.moveTo(3, top);
        chevron.lineTo(8, tip);
        chevron.lineTo(13, top);
        painter.drawPath(chevron);
    }

private:
    bool m_expanded = false;
};

ExpandableDeviceTile::ExpandableDeviceTile(
    DeviceTileInfo kind, int count, const QList<QWidget*>& content, QWidget* parent)
    : QWidget(parent)
    , m_header(new QWidget)
    , m_row(new DeviceCountRow(kind, count, false))
    , m_arrow(new Arrow)
    , m_body(new QWidget)
{
    setObjectName(QStringLiteral("ExpandableDeviceTile"));
    m_header->setObjectName(QStringLiteral("ExpandableDeviceTileHeader"));
    m_header->setFixedHeight(headerHeight);
    // Key presses go to the focused widget, so without a focus policy the header could not be
    // worked from the keyboard.
    m_header->setFocusPolicy(Qt::StrongFocus);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->installEventFilter(this);
    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(0, 0, static_cast<int>(Insets::xxl()), 0);
    headerRow->addWidget(m_row, 1);
    headerRow->addWidget(m_arrow, 0, Qt::AlignVCenter);

    m_body->setObjectName(QStringLiteral("ExpandableDeviceTileBody"));
    auto* list = new QVBoxLayout(m_body);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    list->addWidget(new VSpace(Insets::med()));
    list->addWidget(new OmDivider);
    list->addWidget(new VSpace(Insets::med()));
    // Adding the widgets to the layout makes them children of the body, which from then on owns
    // and deletes them.
    for (QWidget* child : content)
        list->addWidget(child);
    // Matches the initial m_expanded of false; the constructor does not go through setExpanded(),
    // so no signal is sent.
    m_body->setVisible(false);

    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_body);
    auto* shimmer = new OmShimmer(inner, false);
    auto* tile = new OmTile(shimmer, false, true, QMarginsF(Insets::xl(), 0, 0, 0));
    // An empty alignment makes the content fill its cell in the tile.
    tile->layout()->setAlignment(shimmer, {});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Centred: the tile takes the space up to its widest, the rest is shared out on both sides.
    layout->addStretch(1);
    layout->addWidget(tile, 1000);
    layout->addStretch(1);
}

// Sets the body and the chevron even when nothing changes, but signals only a real change. The
// signal comes last, so a slot that reads isExpanded() gets the new value.
void ExpandableDeviceTile::setExpanded(bool expanded)
{
    const bool changed = expanded != m_expanded;
    m_expanded = expanded;
    m_body->setVisible(expanded);
    m_arrow->setExpanded(expanded);
    if (changed)
        Q_EMIT expandedChanged(expanded);
}

// Handles the release of a mouse button and the press of Space, Return or Enter on the header.
// Returning true ends the event there; anything else goes on to its normal handling.
bool ExpandableDeviceTile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header) {
        const bool click = event->type() == QEvent::MouseButtonRelease;
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        const bool pressed = key
            && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
        if (click || pressed) {
            setExpanded(!m_expanded);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
