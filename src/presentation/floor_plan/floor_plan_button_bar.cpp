#include "presentation/floor_plan/floor_plan_button_bar.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ui {

namespace {

constexpr int buttonPadding = 8;

FloorPlanBarButton* addButton(
    QHBoxLayout* row, AppIcons icon, bool mirrored, const QString& key, std::function<void()> action)
{
    auto* button = new FloorPlanBarButton(icon, mirrored);
    button->setObjectName(key);
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] { action(); });
    row->addWidget(button);
    return button;
}

} // namespace

FloorPlanBarButton::FloorPlanBarButton(AppIcons icon, bool mirrored, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_mirrored(mirrored)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize FloorPlanBarButton::sizeHint() const
{
    return QSize(iconSize + 2 * buttonPadding, iconSize + 2 * buttonPadding);
}

void FloorPlanBarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    QColor color = theme.color(OmColorExtension::floorPlanForeground);
    if (!isEnabled())
        color.setAlphaF(0.38);
    const QRectF target(
        QPointF((width() - iconSize) / 2.0, (height() - iconSize) / 2.0), QSizeF(iconSize, iconSize));
    painter.drawImage(target, imageFor(color, devicePixelRatioF()));
}

const QImage& FloorPlanBarButton::imageFor(const QColor& color, double dpr)
{
    if (m_image.isNull() || color != m_imageColor || dpr != m_imageDpr) {
        m_image = OmAppIcon::render(m_icon, iconSize, color, dpr).toImage();
        if (m_mirrored)
            m_image = m_image.mirrored(true, false);
        m_imageColor = color;
        m_imageDpr = dpr;
    }
    return m_image;
}

FloorPlanButtonBar::FloorPlanButtonBar(Actions actions, QWidget* parent)
    : QFrame(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto rotate = actions.rotate;
    addButton(
        row, AppIcons::floorplanRotate, true, QStringLiteral("RotateToLeftButton"), [rotate] { rotate(-1); });
    addButton(row, AppIcons::floorplanRotate, false, QStringLiteral("RotateToRightButton"),
        [rotate] { rotate(1); });
    addButton(
        row, AppIcons::floorplanFitInScreen, false, QStringLiteral("FitScreenButtonKey"), actions.center);
    m_undo = addButton(row, AppIcons::deleteUndo, false, QStringLiteral("UndoButton"), actions.undo);
    m_redo = addButton(row, AppIcons::deleteUndo, true, QStringLiteral("RedoButton"), actions.redo);
}

void FloorPlanButtonBar::paintShadow(QPainter& painter) const
{
    // Painted by the plan under the bar: a blur effect would picture the bar anew on every frame of the plan.
    // Half as dark as the blur's colour, which a blur halves at the bar's edge.
    if (isVisible())
        Shadows::paint(painter, QRectF(geometry()), 0, { QColor(0, 0, 0, 45), 10, { 0, 2 }, 0 });
}

void FloorPlanButtonBar::render(const app::FloorPlanRendererState& state)
{
    const bool multi = state.renderMode == app::FloorPlanRenderMode::multiSelect;
    m_undo->setVisible(multi);
    m_redo->setVisible(multi);
    m_undo->setEnabled(state.hasUndo());
    m_redo->setEnabled(state.hasRedo());
    adjustSize();
}

void FloorPlanButtonBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), currentTheme().color(OmColorExtension::floorPlanBarBackground));
}

} // namespace ui
