/*
 * Builds text styles from a size and one of three weights, with fixed-size shortcuts on top. Each
 * call returns a new value, so callers may alter their copy freely. The four initialisers are
 * weight, size, colour and line height, in that order.
 */
#pragma once

#include "presentation/utils/styles/text_style.h"

namespace ui {

// Plain copies of the base style (Inter 400, line height 1.0, no colour of their own).
class OmTextStyles
{
public:
    // The empty braces leave the colour default-constructed.
    static TextStyle regular(double size) { return { 400, size, {}, 1.0 }; }
    static TextStyle medium(double size) { return { 500, size, {}, 1.0 }; }
    static TextStyle semiBold(double size) { return { 600, size, {}, 1.0 }; }

    static TextStyle regular10() { return regular(10); }
    static TextStyle regular12() { return regular(12); }
    static TextStyle regular14() { return regular(14); }
    static TextStyle regular16() { return regular(16); }
    static TextStyle regular20() { return regular(20); }
    static TextStyle regular30() { return regular(30); }
    static TextStyle regular40() { return regular(40); }
    static TextStyle medium14() { return medium(14); }
    static TextStyle medium16() { return medium(16); }
    static TextStyle semiBold8() { return semiBold(8); }
    static TextStyle semiBold12() { return semiBold(12); }
    static TextStyle semiBold16() { return semiBold(16); }
    static TextStyle semiBold18() { return semiBold(18); }
    static TextStyle semiBold20() { return semiBold(20); }
    static TextStyle semiBold24() { return semiBold(24); }
    static TextStyle semiBold30() { return semiBold(30); }
    static TextStyle semiBold40() { return semiBold(40); }
    // Spelled out rather than taken from regular(16), because its line height is 1.5.
    static TextStyle ctxMenuText() { return { 400, 16, {}, 1.5 }; }
    // Identical to the enabled style: nothing in it marks the entry as disabled.
    static TextStyle ctxMenuDisabledText() { return ctxMenuText(); }
    // Unlike the others, this one carries its own colour.
    static TextStyle dialogBulletPointTextGrey() { return { 400, 16, argb(0xFF888888), 1.0 }; }
};

} // namespace ui
