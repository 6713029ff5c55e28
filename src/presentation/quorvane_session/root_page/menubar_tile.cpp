/*
 * Shows one menu entry and reports taps, by mouse or key, as a tab index; it does not select
 * itself but waits for setSelected(). The icon, title and badge text are child widgets placed by
 * placeContent(), while the selection line, the badge's background and the focus ring are painted
 * by the tile underneath them. A setter that changes the geometry must therefore place the content
 * again as well as request a repaint.
 */
#include "presentation/quorvane_session/root_page/menubar_tile.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_theme.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {
namespace {

constexpr int lineThickness = 2;
constexpr int iconSize = 24;
constexpr int iconTitleGap = 8;
constexpr int badgeSmall = 6;
constexpr int badgeLarge = 16;
constexpr int focusRingWidth = 2;
constexpr int focusRingRadius = 8;

} // namespace

MenubarTile::MenubarTile(
    const QString& title, MenubarPageId page, AppIcons icon, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent)
    , m_page(page)
    , m_onTap(std::move(onTap))
    , m_icon(new OmAppIcon(icon, iconSize, std::nullopt, this))
    , m_title(new OmLabel(title, OmTextExtension::menubarTileText, this))
    , m_badge(new OmLabel(QString(), OmTextExtension::menubarTileText, this))
{
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the tile, but a click does not give it the focus.
    setFocusPolicy(Qt::TabFocus);
    // Both colour functions read `m_selected` through contentColor(), so setSelected() only has to
    // request repaints and need not install new functions.
    m_icon->setColorPick([this](const OmTheme&) { return contentColor(); });
    m_title->setColorPick([this](const OmTheme&) { return contentColor(); });
    m_title->setAlignment(Qt::AlignCenter);
    m_badge->setObjectName(QStringLiteral("MenuTileBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::onError); });
    m_badge->hide();
}

void MenubarTile::setSelected(bool selected)
{
    m_selected = selected;
    m_icon->update();
    m_title->update();
    update();
}

void MenubarTile::setOrientation(MenubarOrientation orientation)
{
    m_orientation = orientation;
    placeContent();
    update();
}

void MenubarTile::setBadge(const QString& text)
{
    m_badge->setText(text);
    // An empty text is the way to remove the badge. The content is placed again because the
    // badge's width depends on its text.
    m_badge->setVisible(!text.isEmpty());
    placeContent();
    update();
}

QSize MenubarTile::sizeHint() const
{
    const int side = static_cast<int>(56 * Insets::scale());
    return { side, side };
}

QColor MenubarTile::contentColor() const
{
    return currentTheme().color(
        m_selected ? OmColorExtension::menubarSelectedContent : OmColorExtension::menubarUnselectedContent);
}

void MenubarTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

// Icon and title stand centred in what the line leaves: below it in the bottom forms, right of it in the
// left form.
void MenubarTile::placeContent()
{
    const bool left = m_orientation == MenubarOrientation::left;
    const QRect area
        = left ? rect().adjusted(lineThickness, 0, 0, 0) : rect().adjusted(0, lineThickness, 0, 0);
    const int titleHeight = m_title->sizeHint().height();
    // In a bottom tile of 56 by 56 the area starts at 2 and is 54 high. With a title 14 high,
    // `top` is 2 + (54 - 24 - 8 - 14) / 2 = 6, and the title starts at 38.
    const int top = area.top() + (area.height() - iconSize - iconTitleGap - titleHeight) / 2;
    m_icon->setGeometry(area.left() + (area.width() - iconSize) / 2, top, iconSize, iconSize);
    m_title->setGeometry(area.left(), top + iconSize + iconTitleGap, area.width(), titleHeight);
    // One character gets a width of 16, two or more get 22. The width is subtracted from a fixed
    // right edge, so a longer number grows to the left: with the icon at 16, the badge starts at
    // 37 or 31 and ends at 53 either way.
    const int badgeWidth = m_badge->text().size() > 1 ? badgeLarge + 6 : badgeLarge;
    const int badgeHeight = m_badge->text().isEmpty() ? badgeSmall : badgeLarge;
    m_badge->setGeometry(
        m_icon->geometry().right() + 14 - badgeWidth, top + 2 - badgeHeight / 2, badgeWidth, badgeHeight);
}

void MenubarTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    if (m_selected) {
        const QRect line = m_orientation == MenubarOrientation::left
            ? QRect(0, 0, lineThickness, height())
            : QRect((width() - 56) / 2, 0, 56, lineThickness);
        painter.fillRect(line, theme.color(OmColorExtension::menubarSelection));
    }
    // Children are painted after their parent, so this pill ends up behind the label's text. Half
    // the height as radius makes the ends round.
    if (m_badge->isVisible()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.scheme(SchemeColor::error));
        const QRectF badge = m_badge->geometry();
        painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    }
    if (hasFocus() && m_focusFromKeys) {
        // Drawn in the content's strongest colour: the bar's own shades are too faint to find the keyboard
        // by.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(theme.color(OmColorExtension::menubarSelectedContent), focusRingWidth));
        // The pen straddles its path, so half its width keeps the ring inside the tile, and the
        // line's thickness keeps it off the selection line: 1 + 2 = 3.
        const qreal inset = focusRingWidth / 2.0 + lineThickness;
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(inset, inset, -inset, -inset), focusRingRadius, focusRingRadius);
    }
}

void MenubarTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the tile cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void MenubarTile::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        tap();
    else
        QWidget::keyPressEvent(event);
}

void MenubarTile::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Judged anew each time the focus arrives, so the ring shows after Tab or Shift+Tab but not
    // when the focus comes for another reason, such as the window becoming active.
    m_focusFromKeys = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
}

void MenubarTile::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // The flag may stay set, since the paint also asks for the focus; this repaint removes the
    // ring.
    update();
}

void MenubarTile::tap()
{
    // An empty callback is allowed and makes the tap do nothing.
    if (m_onTap)
        m_onTap(MenubarConfiguration::indexOf(m_page));
}

} // namespace ui
