#include "presentation/scenes/schedules/weekday_button.h"

#include "presentation/utils/styles/theme_manager.h"

#include <QFontMetrics>
#include <QPainter>

namespace ui {

namespace {

constexpr double radius = 18;

} // namespace

WeekdayButton::WeekdayButton(domain::Weekday day, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_day(day)
{
    setText(label);
    setObjectName(QStringLiteral("EventWeekdayButton_%1").arg(domain::dayNumber(day)));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(currentTheme().text(OmTextExtension::bodyText).font());
}

void WeekdayButton::setChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

QSize WeekdayButton::sizeHint() const
{
    const int width = QFontMetrics(font()).horizontalAdvance(text()) + 28;
    return { std::max(width, static_cast<int>(2 * radius)), static_cast<int>(2 * radius) };
}

void WeekdayButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OmTheme& theme = currentTheme();
    const QColor primary = theme.scheme(SchemeColor::primary);
    const QColor ground = theme.scheme(SchemeColor::background);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(primary, hasFocus() ? 2 : 1));
    painter.setBrush(m_chosen ? primary : ground);
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(m_chosen ? ground : primary);
    painter.setFont(font());
    painter.drawText(box, Qt::AlignCenter, text());
}

} // namespace ui
