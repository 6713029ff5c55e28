/*
 * A row that wraps the user's content in a shimmer, paints its own border lines and turns a left
 * click into the onTap call.
 */
#include "presentation/quorvane_session/dashboard_page/user_management/user_tile.h"

#include "presentation/quorvane_session/dashboard_page/user_management/user_content.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

UserTile::UserTile(const std::optional<domain::User>& user, bool loading, std::function<void()> onTap,
    bool isFirst, QWidget* parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_loading(loading)
    , m_first(isFirst)
{
    auto* column = new QVBoxLayout(this);
    // The margins keep free the pixels that paintEvent fills, as the content would otherwise cover
    // the lines: content 40 high makes a first row of 42 and a later one of 41.
    column->setContentsMargins(0, isFirst ? 1 : 0, 0, 1);
    column->addWidget(new OmShimmer(new UserContent(user), loading));
    setCursor(loading ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void UserTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor border = ThemeManager::instance().theme().color(OmColorExtension::tileBorder);
    painter.fillRect(QRect(0, height() - 1, width(), 1), border);
    if (m_first)
        painter.fillRect(QRect(0, 0, width(), 1), border);
}

// The row takes the press, so that the release comes back to it.
void UserTile::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

// The pressed row gets the release even when the pointer has left it, so the position is checked:
// letting go outside the row cancels the tap.
void UserTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_loading && rect().contains(event->position().toPoint())
        && m_onTap)
        m_onTap();
}

} // namespace ui
