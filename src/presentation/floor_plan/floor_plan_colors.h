#pragma once

#include <QColor>

namespace ui {

class OmTheme;

// The colours the floor plan draws with, taken from the theme's roles.
struct FloorPlanColors
{
    QColor foreground;
    QColor background;
    // Ring of a light position without devices.
    QColor empty;
    // Pie of a position whose devices belong to no group.
    QColor noGroup;
    // Switch and sensor icons.
    QColor icon;
    // Ring round a selected glyph.
    QColor highlight;

    static FloorPlanColors of(const OmTheme& theme);

    friend bool operator==(const FloorPlanColors&, const FloorPlanColors&) = default;
};

} // namespace ui
