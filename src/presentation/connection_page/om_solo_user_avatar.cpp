#include "presentation/connection_page/om_solo_user_avatar.h"

#include "presentation/utils/styles/om_theme.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

OmSoloUserAvatar::OmSoloUserAvatar(const std::optional<dto::OmSoloUserDetails>& details, double radius,
    std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_initials(initials(details))
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("OmSoloUserAvatar"));
    const int diameter = qRound(2 * radius);
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
}

QString OmSoloUserAvatar::initials(const std::optional<dto::OmSoloUserDetails>& details)
{
    const QString first = details ? details->firstName.left(1) : QString();
    const QString last = details ? details->lastName.left(1) : QString();
    if (first.isEmpty() && last.isEmpty())
        return QStringLiteral("  ");
    return (first + last).toUpper();
}

void OmSoloUserAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OmTheme& theme = currentTheme();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.color(OmColorExtension::avatarBackground));
    painter.drawEllipse(rect());
    TextStyle style;
    style.weight = 600;
    style.size = 20;
    painter.setFont(style.font());
    painter.setPen(theme.color(OmColorExtension::avatarForeground));
    painter.drawText(rect(), Qt::AlignCenter, m_initials);
}

void OmSoloUserAvatar::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

} // namespace ui
