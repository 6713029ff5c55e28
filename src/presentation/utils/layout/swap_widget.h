#pragma once

#include <QLayout>
#include <QWidget>

namespace ui {

// Puts `next` where `current` stands in `layout` (appends it while there is no `current`) and makes it the
// current one. The old widget is hidden and deleted once this step is over, since it may be running the
// handler that led here; its layout item, which the layout hands back, is deleted at once. The new one is
// shown in the same step (unless it was hidden on purpose): a layout would show it a turn of the event loop
// later, and until then the page stood without either.
template <typename Current, typename Next> void swapWidget(QLayout& layout, Current*& current, Next* next)
{
    if (current) {
        delete layout.replaceWidget(current, next);
        current->hide();
        current->deleteLater();
    } else {
        layout.addWidget(next);
    }
    if (next->parentWidget() && (!next->isHidden() || !next->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        next->show();
    current = next;
}

} // namespace ui
