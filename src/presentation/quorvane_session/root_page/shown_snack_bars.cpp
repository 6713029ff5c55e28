/*
 * Finds or makes the snack bar record of a top-level window, stored as the window's direct child
 * so that it dies with it.
 */
#include "presentation/quorvane_session/root_page/shown_snack_bars.h"

#include <QWidget>

namespace ui {

ShownSnackBars::ShownSnackBars(QObject* window)
    : QObject(window)
{
}

ShownSnackBars& ShownSnackBars::of(QWidget* context)
{
    QWidget* window = context->window();
    if (auto* record = window->findChild<ShownSnackBars*>(QString(), Qt::FindDirectChildrenOnly))
        return *record;
    return *new ShownSnackBars(window);
}

} // namespace ui
