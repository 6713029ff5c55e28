#pragma once

#include <QColor>
#include <QIcon>

namespace ui {

// The few plain symbols the kit draws itself instead of taking them from its icon set: the eye of the
// password field, the search and clear marks of the filter field and the info mark of the status button.
class OmMaterialIcons
{
public:
    enum class Symbol { visibility, visibilityOff, search, clear, infoOutline };

    static QIcon icon(Symbol symbol, const QColor& color, int size = 24);
};

} // namespace ui
