#include "presentation/utils/om_widgets/space.h"

#include <cmath>

namespace ui {

Space::Space(Qt::Orientation orientation, double extent, QWidget* parent)
    : QWidget(parent)
    , m_vertical(orientation == Qt::Vertical)
{
    // Free across its direction: a box layout caps its breadth at the smallest maximum of its items, so a gap
    // fixed at zero across would hold a whole column (or row) at its minimum and leave the rest of the space
    // spread between its items.
    const int length = static_cast<int>(std::lround(extent));
    if (m_vertical) {
        setFixedHeight(length);
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    } else {
        setFixedWidth(length);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    }
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace ui
