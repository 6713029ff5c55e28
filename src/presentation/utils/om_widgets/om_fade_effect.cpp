#include "presentation/utils/om_widgets/om_fade_effect.h"

namespace ui {

OmFadeEffect::OmFadeEffect(QObject* parent)
    : QGraphicsOpacityEffect(parent)
{
    connect(this, &QGraphicsOpacityEffect::opacityChanged, this, &OmFadeEffect::follow);
    follow(opacity());
}

void OmFadeEffect::follow(qreal opacity)
{
    // The same test as Qt's own for drawing without an offscreen pass.
    setEnabled(!qFuzzyIsNull(opacity - 1));
}

} // namespace ui
