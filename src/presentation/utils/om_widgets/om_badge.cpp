/*
 * Paints a round marker and keeps it over the corner of another widget. The pinning is done by a
 * helper object that filters the anchor's events and moves the badge after it, so callers pin once
 * and need not track the layout.
 */
#include "presentation/utils/om_widgets/om_badge.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QEvent>
#include <QPainter>

namespace ui {

namespace {

// Keeps a badge at the top-right corner of the widget it marks.
class Pin : public QObject
{
public:
    // The badge owns the pin, so both go together and Qt drops the event filter with them.
    Pin(OmBadge* badge, QWidget* anchor)
        : QObject(badge)
        , m_badge(badge)
        , m_anchor(anchor)
    {
        anchor->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    void place()
    {
        // The geometry is in the coordinates of the anchor's parent, so the badge must share that
        // parent. An anchor at (10, 20), 100 wide, has its right at 109, which puts a 16-pixel
        // badge at (101, 12), centred on the corner.
        const QRect anchor = m_anchor->geometry();
        m_badge->move(anchor.right() - m_badge->width() / 2, anchor.top() - m_badge->height() / 2);
        m_badge->raise();
    }

    OmBadge* m_badge;
    QWidget* m_anchor;
};

} // namespace

OmBadge::OmBadge(const QString& label, std::optional<AppIcons> icon, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_icon(icon)
{
    setObjectName(QStringLiteral("OmBadge"));
    setFixedSize(icon ? 28 : 16, icon ? 28 : 16);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OmBadge::pinToTopRight(OmBadge* badge, QWidget* anchor)
{
    // The parent comes first because the pin places the badge at once in that parent's
    // coordinates. Changing the parent hides a widget, hence the show() at the end.
    badge->setParent(anchor->parentWidget());
    new Pin(badge, anchor);
    badge->show();
}

void OmBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OmTheme& theme = currentTheme();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.scheme(SchemeColor::error));
    painter.drawEllipse(QRectF(rect()));
    // An icon replaces the label. It is 20 wide in a 28-pixel disc, which leaves 4 on each side.
    if (m_icon) {
        const QPixmap pixmap
            = OmAppIcon::render(*m_icon, 20, theme.color(OmColorExtension::badgeIcon), devicePixelRatioF());
        painter.drawPixmap(QPointF((width() - 20) / 2.0, (height() - 20) / 2.0), pixmap);
        return;
    }
    painter.setPen(theme.scheme(SchemeColor::onError));
    painter.setFont(TextStyle { 600, 11, {}, 1.0 }.font());
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

} // namespace ui
