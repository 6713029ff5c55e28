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

OmLinearProgressIndicator* OmLinearProgressIndicator::withoutEnd(QWidget* parent)
{
    auto* bar = new OmLinearProgressIndicator(0, parent);
    bar->m_sweep = new QVariantAnimation(bar);
    bar->m_sweep->setStartValue(-0.3);
    bar->m_sweep->setEndValue(1.0);
    bar->m_sweep->setDuration(1500);
    bar->m_sweep->setLoopCount(-1);
    connect(bar->m_sweep, &QVariantAnimation::valueChanged, bar, qOverload<>(&QWidget::update));
    bar->m_sweep->start();
    return bar;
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
    if (m_sweep) {
        const double start = m_sweep->currentValue().toDouble();
        painter.fillRect(
            QRectF(width() * start, 0, width() * 0.3, height()), theme.scheme(SchemeColor::primary));
        return;
    }
    painter.fillRect(QRectF(0, 0, width() * m_progress, height()), theme.scheme(SchemeColor::primary));
}

} // namespace ui
