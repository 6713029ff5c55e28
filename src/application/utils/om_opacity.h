#pragma once

#include <QString>

namespace app {

// How strongly a control or glyph is drawn; the number is its alpha factor.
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

// "OmOpacity.active" and so on.
QString toText(OmOpacity opacity);

} // namespace app
