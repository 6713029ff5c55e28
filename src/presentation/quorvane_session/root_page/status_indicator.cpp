/*
 * Paints a status dot with a caption and, while busy, a turning arc around it. Two watched holders
 * set m_fine and m_busy, and each change goes through render(), which brings caption, animation
 * and picture in line. The animation paints nothing itself: its ticks ask for a repaint, and
 * paintEvent() reads the current angle from it.
 */
#include "presentation/quorvane_session/root_page/status_indicator.h"

#include "application/quorvane_system/session/communication_busy_idle_cubit.h"
#include "application/quorvane_system/session/connected_quorvane_info_cubit.h"
#include "application/quorvane_system/session/session_health_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_theme.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace ui {
namespace {

constexpr int side = 56;
constexpr int topGap = 4;
constexpr int textGap = 2;
constexpr int bottomGap = 8;
constexpr double dotRadius = 4;
constexpr int ringSide = 28;

} // namespace

StatusIndicator::StatusIndicator(QWidget* parent)
    : QWidget(parent)
    , m_text(new OmLabel(QString(), OmTextExtension::statusIndicatorText, this))
    , m_spin(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("StatusIndicator"));
    setCursor(Qt::PointingHandCursor);
    m_text->setObjectName(QStringLiteral("StatusIndicatorText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setScaleDown(true);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Gives the caption its text from the initial flags, fine and idle, before watch() has
    // connected any holder.
    render();
}

// Must be called once the widget stands below the provider of these holders, since they are looked
// up from its place in the tree. The info holder is just read, as its state is not shown here.
void StatusIndicator::watch()
{
    m_info = HolderProvider::read<app::ConnectedQuorvaneInfoCubit>(*this);
    HolderProvider::watch<app::SessionHealthCubit>(*this, [this](const app::SessionHealthState& state) {
        m_fine = state.is<app::SessionHealthState::Fine>();
        render();
    });
    HolderProvider::watch<app::CommunicationBusyIdleCubit>(
        *this, [this](const app::CommunicationBusyIdleState& state) {
            m_busy = state.isBusy();
            render();
        });
}

QColor StatusIndicator::symbolColor() const
{
    const OmTheme& theme = currentTheme();
    return m_fine ? theme.color(OmColorExtension::success) : theme.scheme(SchemeColor::error);
}

QString StatusIndicator::text() const
{
    return m_text->text();
}

QSize StatusIndicator::sizeHint() const
{
    return { side, side };
}

void StatusIndicator::render()
{
    const auto& texts = ContextExtensions::l10n(this);
    m_text->setText(m_fine ? texts.simple_text_constant_connected() : texts.simple_text_constant_error());
    // A spin already under way is left alone, so a health change during a write does not disturb
    // the arc's angle.
    if (m_busy && m_spin->state() != QAbstractAnimation::Running)
        m_spin->start();
    else if (!m_busy)
        m_spin->stop();
    update();
}

// The space left above the caption. At the hinted height of 56 with a caption 14 high it is 56 - 4
// - 2 - 14 - 8 = 28 high and starts at 4, which puts the dot's centre at 18. resizeEvent() places
// the caption from the same gaps, here at 34, so the two must change together.
QRect StatusIndicator::symbolArea() const
{
    const int textHeight = m_text->sizeHint().height();
    return QRect(0, topGap, width(), height() - topGap - textGap - textHeight - bottomGap);
}

void StatusIndicator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int textHeight = m_text->sizeHint().height();
    m_text->setGeometry(0, height() - bottomGap - textHeight, width(), textHeight);
}

void StatusIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = symbolColor();
    const QPointF centre = QRectF(symbolArea()).center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, dotRadius, dotRadius);
    if (!m_busy)
        return;
    // The pen is 3 wide and straddles the outline, so the 4 taken off keep the stroke inside the
    // area: 28 gives a ring of 24, 27 with its stroke.
    const double ring = std::min<double>(ringSide, symbolArea().height()) - 4;
    QPen pen(color, 3);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF box(centre.x() - ring / 2, centre.y() - ring / 2, ring, ring);
    // QPainter counts angles in sixteenths of a degree, anticlockwise when positive. The minus
    // makes the arc turn clockwise: 90 degrees become -1440. The span of 270 degrees leaves a
    // quarter open, which makes the turning visible.
    const int start = static_cast<int>(-m_spin->currentValue().toDouble() * 16);
    painter.drawArc(box, start, 270 * 16);
}

void StatusIndicator::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the widget before release does nothing, nor does a click before watch()
    // has set m_info.
    if (event->button() == Qt::LeftButton && m_info && rect().contains(event->position().toPoint()))
        m_info->showConnectedQuorvaneInfo();
}

} // namespace ui
