/*
 * Wraps a child widget without margins and notes the window's device class whenever it is shown or
 * resized. The static recorded() reads that note through one shared pointer to the newest wrapper.
 */
#include "presentation/utils/styles/om_responsive_widget.h"

#include "presentation/utils/styles/om_responsive.h"

#include <QPointer>
#include <QVBoxLayout>

namespace ui {

namespace {
QPointer<OmResponsiveWidget>& current()
{
    static QPointer<OmResponsiveWidget> widget;
    return widget;
}
} // namespace

OmResponsiveWidget::OmResponsiveWidget(QWidget* child, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmResponsiveWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    // Replaces any earlier wrapper, even one still alive.
    current() = this;
}

OmResponsiveWidget::~OmResponsiveWidget() = default;

std::optional<RecordedDeviceClass> OmResponsiveWidget::recorded()
{
    const QPointer<OmResponsiveWidget>& widget = current();
    // QPointer turns null when the wrapper is destroyed, so the answer is then empty, as it is
    // before the first show or resize.
    return widget ? widget->m_recorded : std::nullopt;
}

void OmResponsiveWidget::resizeEvent(QResizeEvent* event)
{
    record();
    QWidget::resizeEvent(event);
}

void OmResponsiveWidget::showEvent(QShowEvent* event)
{
    record();
    QWidget::showEvent(event);
}

void OmResponsiveWidget::record()
{
    const QSizeF window = OmResponsive::screenSize(this);
    m_recorded = RecordedDeviceClass { OmResponsive::isPhone(window), OmResponsive::isLandscape(window) };
}

} // namespace ui
