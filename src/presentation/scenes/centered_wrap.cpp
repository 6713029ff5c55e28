/*
 * Lays out children of one fixed width in centred rows. Both the height reported to the parent
 * layout and the actual placement use perRun and rowHeight, so the two agree on the number of
 * rows. Placement runs again on each resize, because the width decides how many children fit.
 */
#include "presentation/scenes/centered_wrap.h"

#include <algorithm>
#include <cmath>

namespace ui {

CenteredWrap::CenteredWrap(
    const QList<QWidget*>& children, double childWidth, double spacing, QWidget* parent)
    : QWidget(parent)
    , m_children(children)
    , m_childWidth(childWidth)
    , m_spacing(spacing)
{
    for (QWidget* child : m_children) {
        child->setParent(this);
        child->setFixedWidth(static_cast<int>(std::floor(m_childWidth)));
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int CenteredWrap::perRun(int width) const
{
    // The last child in a run needs no spacing after it, so one spacing is added to the width: 320
    // wide, children of 100 and spacing 10 give 330 / 110 = 3. At least 1 keeps the divisions by
    // this result valid in a very narrow widget.
    return std::max(1, static_cast<int>(std::floor((width + m_spacing) / (m_childWidth + m_spacing))));
}

int CenteredWrap::rowHeight() const
{
    int height = 0;
    for (const QWidget* child : m_children)
        height = std::max(height, child->sizeHint().height());
    return height;
}

int CenteredWrap::heightForWidth(int width) const
{
    if (m_children.isEmpty())
        return 0;
    // Rounds up: 7 children at 3 per run give (7 + 2) / 3 = 3 runs.
    const auto runs = static_cast<int>((m_children.size() + perRun(width) - 1) / perRun(width));
    return static_cast<int>(runs * rowHeight() + (runs - 1) * m_spacing);
}

QSize CenteredWrap::sizeHint() const
{
    return { static_cast<int>(m_childWidth), heightForWidth(static_cast<int>(m_childWidth)) };
}

void CenteredWrap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void CenteredWrap::place()
{
    const int columns = perRun(width());
    const int height = rowHeight();
    for (qsizetype index = 0; index < m_children.size(); ++index) {
        const auto run = static_cast<int>(index / columns);
        const auto first = run * columns;
        // The last run may be shorter and is centred by its own width: the seventh child above,
        // alone in 320, starts at 110.
        const auto inRun = static_cast<int>(std::min<qsizetype>(columns, m_children.size() - first));
        const double runWidth = inRun * m_childWidth + (inRun - 1) * m_spacing;
        const double left = (width() - runWidth) / 2 + (index - first) * (m_childWidth + m_spacing);
        m_children[index]->setGeometry(static_cast<int>(left), static_cast<int>(run * (height + m_spacing)),
            static_cast<int>(std::floor(m_childWidth)), height);
    }
}

} // namespace ui
