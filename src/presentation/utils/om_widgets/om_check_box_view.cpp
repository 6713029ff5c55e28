#include "presentation/utils/om_widgets/om_check_box_view.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace ui {

OmCheckBoxView::OmCheckBoxView(
    CheckBoxState state, CheckBoxShape shape, std::optional<AppIcons> icon, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_shape(shape)
    , m_icon(icon)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("OmCheckBoxView"));
    const int side = shape == CheckBoxShape::rectangle ? 30 : 25;
    setFixedSize(side, side);
    m_animation->setDuration(500);
    // Starts fast and eases into the end, like a fast-out, slow-in curve.
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void OmCheckBoxView::setState(CheckBoxState state)
{
    if (state == m_state)
        return;
    m_previous = m_state;
    m_state = state;
    m_animation->stop();
    m_animation->start();
}

OmCheckBoxView::Look OmCheckBoxView::lookOf(CheckBoxState state, CheckBoxShape shape, const OmTheme& theme)
{
    using C = OmColorExtension;
    const QColor mark = theme.color(C::checkBoxMark);
    switch (state) {
    case CheckBoxState::unchecked:
        return { theme.color(C::checkBoxFill), Qt::transparent, theme.color(C::checkBoxBorder) };
    case CheckBoxState::mixed:
        return { theme.color(C::checkBoxCheckedFill), mark, mark };
    case CheckBoxState::checked:
        break;
    }
    if (shape == CheckBoxShape::rectangle)
        return { theme.color(C::checkBoxCheckedFill), mark, mark };
    const QColor primary = theme.scheme(SchemeColor::primary);
    return { theme.color(C::checkBoxFill), primary, primary };
}

OmCheckBoxView::Look OmCheckBoxView::currentLook() const
{
    const OmTheme& theme = currentTheme();
    const Look target = lookOf(m_state, m_shape, theme);
    if (!m_previous || m_animation->state() != QAbstractAnimation::Running)
        return target;
    const Look from = lookOf(*m_previous, m_shape, theme);
    const double t = m_animation->currentValue().toDouble();
    return { lerpColor(from.background, target.background, t), lerpColor(from.iconColor, target.iconColor, t),
        lerpColor(from.borderColor, target.borderColor, t) };
}

void OmCheckBoxView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Look look = currentLook();
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(look.borderColor, 2));
    painter.setBrush(look.background);
    if (m_shape == CheckBoxShape::rectangle)
        painter.drawRoundedRect(box, Corners::smBorderCircular, Corners::smBorderCircular);
    else
        painter.drawEllipse(box);
    if (m_state == CheckBoxState::unchecked)
        return;
    const double iconSize = m_shape == CheckBoxShape::rectangle ? 25 : 16;
    const QRectF iconBox(
        QPointF((width() - iconSize) / 2, (height() - iconSize) / 2), QSizeF(iconSize, iconSize));
    if (m_state == CheckBoxState::checked && m_icon) {
        painter.drawPixmap(
            iconBox.topLeft(), OmAppIcon::render(*m_icon, iconSize, look.iconColor, devicePixelRatioF()));
        return;
    }
    painter.setPen(QPen(look.iconColor, iconSize / 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const auto at = [&iconBox](double x, double y) {
        return QPointF(iconBox.left() + x * iconBox.width(), iconBox.top() + y * iconBox.height());
    };
    if (m_state == CheckBoxState::mixed) {
        painter.drawLine(at(0.25, 0.5), at(0.75, 0.5));
        return;
    }
    QPainterPath tick(at(0.22, 0.52));
    tick.lineTo(at(0.42, 0.72));
    tick.lineTo(at(0.78, 0.32));
    painter.drawPath(tick);
}

} // namespace ui
