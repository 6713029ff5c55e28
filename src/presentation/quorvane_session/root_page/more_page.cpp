/*
 * Builds an empty widget that carries only an object name.
 */
#include "presentation/quorvane_session/root_page/more_page.h"

namespace ui {

MorePage::MorePage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MorePage"));
}

} // namespace ui
