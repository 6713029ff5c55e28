/*
 * Stacks a caption and one exchangeable content widget in a column.
 */
#include "presentation/quorvane_session/dashboard_page/widgets/dashboard_item.h"

#include "presentation/quorvane_session/dashboard_page/widgets/dashboard_item_caption.h"
#include "presentation/utils/styles/insets.h"

#include <QVBoxLayout>

namespace ui {

DashboardItem::DashboardItem(AppIcons icon, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(qRound(Insets::med()));
    m_column->addWidget(new DashboardItemCaption(icon, title));
}

void DashboardItem::setContent(QWidget* content)
{
    // Deleting a widget also takes it out of the layout, and on the first call m_content is null,
    // which delete accepts. The new content must not be the current one, which is gone by now.
    delete m_content;
    m_content = content;
    if (content)
        m_column->addWidget(content);
}

} // namespace ui
