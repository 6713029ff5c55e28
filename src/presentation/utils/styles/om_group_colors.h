#pragma once

#include <QColor>
#include <QString>
#include <array>

namespace ui {

// The group palette: a group without its own colour takes one of these by its id.
class OmGroupColors
{
public:
    static const std::array<QColor, 12>& palette();
    static QColor getColorById(const QString& id);
    // A group's own colour (a value of 0 or more, as 32-bit ARGB) or else the palette colour of its id.
    static QColor paletteColor(const QString& id, qint64 ownColor);
};

} // namespace ui
