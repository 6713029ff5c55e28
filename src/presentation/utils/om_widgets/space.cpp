#include "presentation/utils/om_widgets/space.h"

#include <cmath>

namespace ui {

Space::Space(double width, double height, QWidget* parent)
    : QWidget(parent)
    , m_vertical(height > 0)
{
    setFixedSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace ui
