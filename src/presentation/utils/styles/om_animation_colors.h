#pragma once

#include "presentation/utils/styles/text_style.h"

#include <QColor>
#include <utility>

namespace ui {

// Colour tweens (start, end) of the assign animations of the group tiles.
class OmAnimationColors
{
public:
    static std::pair<QColor, QColor> assignFailedAnimationColors()
    {
        return { argb(0xFFCF0000), argb(0xFFE5E5E5) };
    }
    static std::pair<QColor, QColor> assignSucceedAnimationColors()
    {
        return { argb(0xFF73BC0A), argb(0xFFE5E5E5) };
    }
    static std::pair<QColor, QColor> assignSucceedAnimationColorsDark()
    {
        return { argb(0xFF73BC0A), argb(0xFF3C3C3C) };
    }
};

} // namespace ui
