#pragma once

namespace ui {

// Corner radii; 6 is the kit's ordinary corner.
struct Corners
{
    static constexpr double smBorderCircular = 6;
    static constexpr double medBorderCircular = 10;
    static constexpr double lgBorderCircular = 15;
    static constexpr double omTextFieldBorderCircular = smBorderCircular;
    static constexpr double omSubTileBorderRadius = 4;
};

} // namespace ui
