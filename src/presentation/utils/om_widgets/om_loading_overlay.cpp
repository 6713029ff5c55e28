#include "presentation/utils/om_widgets/om_loading_overlay.h"

#include "presentation/utils/om_widgets/om_loading_indicator.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"

#include <QApplication>
#include <QGridLayout>

namespace ui {

OmLoadingOverlay::OmLoadingOverlay(QWidget* parent)
    : QWidget(parent)
    , m_indicator(new OmLoadingIndicator)
{
    setObjectName(QStringLiteral("OmLoadingOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_indicator, 0, 0, Qt::AlignCenter);
    QWidget::hide();
}

OmLoadingOverlay* OmLoadingOverlay::of(QWidget* context)
{
    return OmOverlayLayer::of(context)->loadingOverlay();
}

void OmLoadingOverlay::showOverlay()
{
    if (m_shown)
        return;
    m_shown = true;
    m_focusBefore = QApplication::focusWidget();
    auto* layer = qobject_cast<OmOverlayLayer*>(parentWidget());
    if (layer)
        layer->relayout();
    QWidget::show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void OmLoadingOverlay::hideOverlay()
{
    if (!m_shown)
        return;
    m_shown = false;
    QWidget::hide();
    if (auto* layer = qobject_cast<OmOverlayLayer*>(parentWidget()))
        layer->relayout();
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
}

void OmLoadingOverlay::addHold()
{
    ++m_holds;
    showOverlay();
}

void OmLoadingOverlay::dropHold()
{
    if (m_holds > 0 && --m_holds == 0)
        hideOverlay();
}

void OmLoadingOverlay::keyPressEvent(QKeyEvent*)
{
    // Every key ends here while the overlay is shown.
}

bool OmLoadingOverlay::focusNextPrevChild(bool)
{
    return true;
}

} // namespace ui
