#include "presentation/utils/om_widgets/om_snapshot_fade.h"

#include "foundation/async/post_call.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <utility>

namespace ui {
namespace {

// The parent keeps the last fade's picture for the next one: the memory of a fresh picture of a page's size
// costs milliseconds of page faults alone at the first frame.
const char* const sparePicture = "omSnapshotFadeSparePicture";

// A page whose content never stops changing is pictured again every few frames all the same.
constexpr int maxHeldFrames = 4;

// Bands of a picture, and how long a turn goes on taking them once one is taken.
constexpr int pictureBands = 4;
constexpr qint64 bandsTurnNs = 2'500'000;
// Band edges stay whole device pixels at the usual fractional scales: a tile cut by an edge is painted
// twice, once on each side of it, and must meet itself without a seam.
constexpr int bandEdgeStep = 4;

} // namespace

void OmSnapshotFade::fadeIn(QWidget* widget, std::chrono::milliseconds duration, SchemeColor behind)
{
    if (!widget->parentWidget())
        return;
    auto* fade = new OmSnapshotFade(widget, behind);
    auto* animation = new QVariantAnimation(fade);
    animation->setDuration(static_cast<int>(duration.count()));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, fade,
        [fade](const QVariant& opacity) { fade->step(opacity.toDouble()); });
    connect(animation, &QVariantAnimation::finished, fade, &OmSnapshotFade::end);
    animation->start();
}

void OmSnapshotFade::afterFadeOver(QWidget& widget, std::function<void()> call)
{
    const auto post = [target = QPointer(&widget), call = std::move(call)] {
        foundation::postCall([target, call] {
            if (target)
                call();
        });
    };
    if (OmSnapshotFade* fade = fadeOver(widget))
        connect(fade, &QObject::destroyed, &widget, post, Qt::SingleShotConnection);
    else
        post();
}

// A fade stands beside the widget it covers, as a child of that widget's parent.
OmSnapshotFade* OmSnapshotFade::fadeOver(const QWidget& widget)
{
    for (const QWidget* covered = &widget; covered->parentWidget(); covered = covered->parentWidget()) {
        const auto fades = covered->parentWidget()->findChildren<OmSnapshotFade*>(Qt::FindDirectChildrenOnly);
        for (OmSnapshotFade* fade : fades) {
            if (fade->m_widget == covered)
                return fade;
        }
    }
    return nullptr;
}

OmSnapshotFade::OmSnapshotFade(QWidget* widget, SchemeColor behind)
    : QWidget(widget->parentWidget())
    , m_widget(widget)
    , m_behind(behind)
{
    setObjectName(QStringLiteral("OmSnapshotFade"));
    // The picture of a page of many tiles and its blend would take the UI thread for twice as long in one
    // turn.
    m_next.setSingleShot(true);
    m_next.setInterval(1);
    m_next.setTimerType(Qt::PreciseTimer);
    connect(&m_next, &QTimer::timeout, this, &OmSnapshotFade::goOn);
    // Taken out of the parent, so that the picture is not shared while it is drawn into.
    m_picture = parentWidget()->property(sparePicture).value<QPixmap>();
    parentWidget()->setProperty(sparePicture, QVariant());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Paints every pixel: the widget under it is not painted during the fade.
    setAttribute(Qt::WA_OpaquePaintEvent);
    widget->installEventFilter(this);
    // What happens inside the widget is seen only by the application: only for the few frames of the fade.
    qApp->installEventFilter(this);
    follow();
    show();
    raise();
}

void OmSnapshotFade::end()
{
    if (!m_pictured || m_changed || m_bandsLeft > 0) {
        leave();
        return;
    }
    m_opacity = 1;
    uncoverBand();
}

// The rows uncovered are painted by the widget itself; the picture stays over the rest.
void OmSnapshotFade::uncoverBand()
{
    m_uncovered += bandHeight();
    if (m_changed || m_uncovered >= m_widget->height()) {
        leave();
        return;
    }
    setGeometry(m_widget->geometry().adjusted(0, m_uncovered, 0, 0));
    m_next.start();
}

void OmSnapshotFade::leave()
{
    m_next.stop();
    parentWidget()->setProperty(sparePicture, QVariant::fromValue(m_picture));
    deleteLater();
}

// Over the widget wherever it goes; its picture is taken again at its new size.
void OmSnapshotFade::follow()
{
    if (m_uncovered > 0) {
        leave();
        return;
    }
    setGeometry(m_widget->geometry());
    m_pictured = false;
    m_bandsLeft = 0;
}

void OmSnapshotFade::step(double opacity)
{
    m_opacity = opacity;
    // A frame waits for the picture under way: the picture is shown whole or not at all.
    if (m_bandsLeft > 0)
        return;
    // Not at the start: the widget is laid out and painted in its place by the first frame.
    if (opacity > 0 && needsPicture()) {
        takePicture();
        return;
    }
    update();
}

void OmSnapshotFade::goOn()
{
    if (m_uncovered > 0)
        uncoverBand();
    else if (m_bandsLeft > 0)
        takeBands();
    else
        update();
}

bool OmSnapshotFade::needsPicture()
{
    const bool changing = std::exchange(m_changing, false);
    if (m_pictured && !m_changed)
        return false;
    if (m_pictured && changing && ++m_heldFrames < maxHeldFrames)
        return false;
    m_changed = false;
    m_heldFrames = 0;
    return true;
}

// Into the picture held already when its size fits: each new one costs page faults again.
void OmSnapshotFade::takePicture()
{
    const qreal ratio = devicePixelRatioF();
    const QSize size = (QSizeF(m_widget->size()) * ratio).toSize();
    if (m_picture.size() != size)
        m_picture = QPixmap(size);
    m_picture.setDevicePixelRatio(ratio);
    m_bandsLeft = pictureBands;
    takeBands();
}

void OmSnapshotFade::takeBands()
{
    QElapsedTimer spent;
    spent.start();
    do {
        takeBand(pictureBands - m_bandsLeft);
        --m_bandsLeft;
    } while (m_bandsLeft > 0 && spent.nsecsElapsed() < bandsTurnNs);
    m_pictured = m_pictured || m_bandsLeft == 0;
    m_next.start();
}

int OmSnapshotFade::bandHeight() const
{
    const int rows = (m_widget->height() + pictureBands - 1) / pictureBands;
    return (rows + bandEdgeStep - 1) / bandEdgeStep * bandEdgeStep;
}

void OmSnapshotFade::takeBand(int index)
{
    const int height = bandHeight();
    const QRect band = QRect(0, index * height, m_widget->width(), height) & m_widget->rect();
    if (band.isEmpty())
        return;
    {
        QPainter clear(&m_picture);
        clear.setCompositionMode(QPainter::CompositionMode_Source);
        clear.fillRect(band, Qt::transparent);
    }
    m_widget->render(&m_picture, band.topLeft(), QRegion(band),
        QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
}

void OmSnapshotFade::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), currentTheme().scheme(m_behind));
    if (!m_pictured)
        return;
    painter.setOpacity(m_opacity);
    painter.drawPixmap(0, -m_uncovered, m_picture);
}

void OmSnapshotFade::noteChangeInside(QObject* watched, QEvent::Type type)
{
    switch (type) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
        break;
    default:
        return;
    }
    if (watched->isWidgetType() && m_widget->isAncestorOf(static_cast<QWidget*>(watched))) {
        m_changed = true;
        m_changing = true;
    }
}

bool OmSnapshotFade::eventFilter(QObject* watched, QEvent* event)
{
    noteChangeInside(watched, event->type());
    if (watched == m_widget) {
        if (event->type() == QEvent::Hide)
            deleteLater();
        else if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            follow();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
