#pragma once

#include <QColor>

namespace domain {
class Group;
}

namespace ui {

// What the views add to a group.
class GroupExtensions
{
public:
    // The group's own colour when it has one, else the palette colour of its id.
    static QColor paletteColor(const domain::Group& group);
};

} // namespace ui
