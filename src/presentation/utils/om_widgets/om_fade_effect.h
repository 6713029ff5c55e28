#pragma once

#include <QGraphicsOpacityEffect>

namespace ui {

// The kit's opacity effect: off while fully opaque. Qt draws an enabled opacity effect at full opacity
// straight into the window with a painter of its own, and an effect on a widget inside it then cannot open
// its painter there ("one painter at a time"): that widget is left unpainted. Fully opaque needs no effect.
class OmFadeEffect : public QGraphicsOpacityEffect
{
    Q_OBJECT
public:
    explicit OmFadeEffect(QObject* parent = nullptr);

private:
    void follow(qreal opacity);
};

} // namespace ui
