/*
 * Lays a fading sheet over a tab and removes itself when the fade ends. The animation drives
 * repaints through its value, which paintEvent() turns into the sheet's opacity, while an event
 * filter on the tab keeps the sheet in place. Being a sibling, it would not move with the tab
 * otherwise.
 */
#include "presentation/quorvane_session/root_page/tab_fade_cover.h"

#include "foundation/async/time_source.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace ui {

using namespace std::chrono_literals;

TabFadeCover::TabFadeCover(QWidget& tab)
    : QWidget(tab.parentWidget())
    , m_tab(tab)
    , m_fade(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("TabFadeCover"));
    // Lets clicks through to the tab during the fade.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade->setDuration(static_cast<int>(foundation::TimeSource::scaled(400ms).count()));
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(m_fade, &QVariantAnimation::finished, this, &QObject::deleteLater);
    tab.installEventFilter(this);
    follow();
    show();
    m_fade->start();
}

void TabFadeCover::paintEvent(QPaintEvent*)
{
    QColor cover = currentTheme().scheme(SchemeColor::scaffoldBackground);
    // Scales the theme colour's own alpha, so an opaque background at a value of 0.25 covers the
    // tab by a quarter.
    cover.setAlphaF(static_cast<float>(cover.alphaF() * m_fade->currentValue().toDouble()));
    QPainter(this).fillRect(rect(), cover);
}

bool TabFadeCover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_tab && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        follow();
    return QWidget::eventFilter(watched, event);
}

void TabFadeCover::follow()
{
    setGeometry(m_tab.geometry());
    raise();
}

} // namespace ui
