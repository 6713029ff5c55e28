#include "presentation/quorvane_session/building_structure/building_structure_widgets/unbuilt_rows.h"

#include "foundation/async/post_call.h"

#include <QPaintEvent>
#include <QPointer>

#include <algorithm>

namespace ui {

UnbuiltRows::UnbuiltRows(qsizetype count, int rowHeight, Build build, QWidget* parent)
    : QWidget(parent)
    , m_rowHeight(std::max(rowHeight, 1))
    , m_build(std::move(build))
{
    setObjectName(QStringLiteral("UnbuiltRows"));
    setCount(count);
}

void UnbuiltRows::setCount(qsizetype count)
{
    m_count = count;
    m_asked = 0;
    setFixedHeight(static_cast<int>(count * m_rowHeight));
    // Only ever hidden: shown before it has a parent, it would open as a window of its own.
    if (count == 0)
        hide();
}

// Building while painting would change the widget tree under the paint: the rows come a turn later.
void UnbuiltRows::paintEvent(QPaintEvent* event)
{
    const qsizetype seen = std::min<qsizetype>(m_count, event->rect().bottom() / m_rowHeight + 1);
    if (seen <= m_asked)
        return;
    const bool posted = m_asked > 0;
    m_asked = seen;
    if (posted)
        return;
    foundation::postCall([self = QPointer(this)] {
        if (self && self->m_asked > 0)
            self->m_build(self->m_asked);
    });
}

} // namespace ui
