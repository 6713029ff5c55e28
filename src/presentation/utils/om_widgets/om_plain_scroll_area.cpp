/*
 * Sets up a scroll area that fits its content to the viewport's width, so that only vertical
 * scrolling remains.
 */
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"

namespace ui {

OmPlainScrollArea::OmPlainScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setWidget(content);
}

} // namespace ui
