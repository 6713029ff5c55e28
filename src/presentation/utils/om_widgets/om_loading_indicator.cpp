#include "presentation/utils/om_widgets/om_loading_indicator.h"

#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

namespace ui {

OmLoadingIndicator::OmLoadingIndicator(QWidget* parent)
    : QWidget(parent)
    , m_spin(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("OmLoadingIndicator"));
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1200);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

QColor OmLoadingIndicator::color() const
{
    return currentTheme().color(OmColorExtension::iconActive);
}

void OmLoadingIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = 36;
    const QRectF circle(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    painter.setPen(QPen(color(), 4, Qt::SolidLine, Qt::RoundCap));
    const double angle = m_spin->currentValue().toDouble();
    painter.drawArc(circle.adjusted(2, 2, -2, -2), static_cast<int>(-angle * 16), 270 * 16);
}

void OmLoadingIndicator::showEvent(QShowEvent* event)
{
    m_spin->start();
    QWidget::showEvent(event);
}

void OmLoadingIndicator::hideEvent(QHideEvent* event)
{
    m_spin->stop();
    QWidget::hideEvent(event);
}

OmLinearProgressIndicator::OmLinearProgressIndicator(double progress, QWidget* parent)
    : QWidget(parent)
    , m_progress(std::clamp(progress, 0.0, 1.0))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(4);
}

void OmLinearProgressIndicator::setProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void OmLinearProgressIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    painter.fillRect(rect(), theme.scheme(SchemeColor::surface));
    painter.fillRect(QRectF(0, 0, width() * m_progress, height()), theme.scheme(SchemeColor::primary));
}

} // namespace ui
