/*
 * Dims a child and holds back its mouse and key events while it is busy. Loading changes both the
 * opacity and the input; setDisabledTaps() changes only the input. The event filter asks for the
 * flags at each event, so a change counts from the next one on.
 */
#include "presentation/utils/om_widgets/om_shimmer.h"

#include "presentation/utils/om_widgets/om_fade_effect.h"
#include "presentation/utils/styles/om_opacity.h"

#include <QEvent>
#include <QVBoxLayout>

namespace ui {

OmShimmer::OmShimmer(QWidget* child, bool isLoading, bool isDisabled, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_effect(new OmFadeEffect(this))
    , m_loading(isLoading)
    , m_disabled(isDisabled)
{
    setObjectName(QStringLiteral("OmShimmer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    child->installEventFilter(this);
    // The effect sits on the wrapper, which leaves the child free to carry one of its own.
    setGraphicsEffect(m_effect);
    apply();
}

void OmShimmer::setLoading(bool loading)
{
    m_loading = loading;
    apply();
}

void OmShimmer::setDisabledTaps(bool disabled)
{
    m_disabled = disabled;
    apply();
}

double OmShimmer::opacity() const
{
    return opacityOf(m_loading ? OmOpacity::inactive : OmOpacity::active);
}

bool OmShimmer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_child && blocksTaps()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // True ends the event before the child sees it; paint, resize and other events still
            // pass.
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OmShimmer::apply()
{
    m_effect->setOpacity(opacity());
}

} // namespace ui
