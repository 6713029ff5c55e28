/*
 * Turns fixed spacing steps into lengths by multiplying them with the factor of the global
 * SpacingScale. The factor is read at each call, so code that keeps a result must ask again after
 * the scale changes.
 */
#pragma once

#include "presentation/utils/styles/spacing_scale.h"

namespace ui {

// The spacing scale: nine steps times the global factor.
class Insets
{
public:
    static double scale() { return SpacingScale::global().scale(); }
    static double xxs() { return 2 * scale(); }
    static double xs() { return 4 * scale(); }
    static double sm() { return 8 * scale(); }
    static double med() { return 12 * scale(); }
    static double lg() { return 16 * scale(); }
    static double xl() { return 24 * scale(); }
    static double xxl() { return 32 * scale(); }
    static double xxxl() { return 40 * scale(); }
    static double xxxxl() { return 48 * scale(); }
};

class Sizes
{
public:
    static double wrapPadding() { return SpacingScale::global().wrapPadding(); }
};

} // namespace ui
