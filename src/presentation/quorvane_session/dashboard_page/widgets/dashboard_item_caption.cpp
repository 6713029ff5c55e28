/*
 * Puts an icon and a title in one row.
 */
#include "presentation/quorvane_session/dashboard_page/widgets/dashboard_item_caption.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/insets.h"

#include <QHBoxLayout>

namespace ui {

DashboardItemCaption::DashboardItemCaption(AppIcons icon, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(new OmLabel(title, OmTextExtension::sectionTitleText))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(Insets::sm()));
    row->addWidget(new OmAppIcon(icon, 24));
    m_title->setObjectName(QStringLiteral("DashboardItemCaptionText"));
    m_title->setScaleDown(true);
    // The stretch gives the title the width that the icon leaves. The row is installed on the
    // caption, so adding the label also makes the caption its parent; until here it had none.
    row->addWidget(m_title, 1);
}

} // namespace ui
