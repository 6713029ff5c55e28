#pragma once

namespace ui {

enum class OmOpacity { active, inactive, notSelectable, invisible };

constexpr double opacityOf(OmOpacity opacity)
{
    switch (opacity) {
    case OmOpacity::active:
        return 1.0;
    case OmOpacity::inactive:
        return 0.5;
    case OmOpacity::notSelectable:
        return 0.2;
    case OmOpacity::invisible:
        break;
    }
    return 0.0;
}

} // namespace ui
