/*
 * Turns a theme's stored roles into what its users need: animation colour pairs, a QPalette for
 * plain Qt widgets, and a blend of two themes. Nothing here changes the theme it is called on;
 * each result is a new value.
 */
#include "presentation/utils/styles/om_theme.h"

#include "presentation/utils/styles/om_animation_colors.h"

namespace ui {

std::pair<QColor, QColor> OmTheme::assignFailedAnimationColors() const
{
    // The failed pair is the same for light and dark, whereas the succeeded pair below depends on
    // isDark.
    return OmAnimationColors::assignFailedAnimationColors();
}

std::pair<QColor, QColor> OmTheme::assignSucceedAnimationColors() const
{
    return isDark ? OmAnimationColors::assignSucceedAnimationColorsDark()
                  : OmAnimationColors::assignSucceedAnimationColors();
}

QPalette OmTheme::palette() const
{
    QPalette p;
    // Setting Active and Inactive alike keeps widgets from changing colour when their window loses
    // the focus.
    const auto both = [&p](QPalette::ColorRole role, const QColor& value) {
        p.setColor(QPalette::Active, role, value);
        p.setColor(QPalette::Inactive, role, value);
    };
    both(QPalette::Window, scheme(SchemeColor::scaffoldBackground));
    both(QPalette::WindowText, scheme(SchemeColor::onBackground));
    both(QPalette::Base, scheme(SchemeColor::background));
    both(QPalette::AlternateBase, scheme(SchemeColor::surface));
    both(QPalette::Text, scheme(SchemeColor::onBackground));
    both(QPalette::Button, scheme(SchemeColor::surface));
    both(QPalette::ButtonText, scheme(SchemeColor::onSurface));
    both(QPalette::Highlight, scheme(SchemeColor::selection));
    both(QPalette::HighlightedText, argb(0xFF000000));
    both(QPalette::PlaceholderText, scheme(SchemeColor::hint));
    both(QPalette::ToolTipBase, scheme(SchemeColor::surface));
    both(QPalette::ToolTipText, scheme(SchemeColor::onSurface));
    both(QPalette::Mid, scheme(SchemeColor::outline));
    both(QPalette::Dark, scheme(SchemeColor::outline));
    both(QPalette::Light, scheme(SchemeColor::background));
    // Reads back the Active colours, so it must come after the calls above. Disabled widgets keep
    // their backgrounds and only their texts turn to the hint colour.
    for (QPalette::ColorRole role : { QPalette::Window, QPalette::Base, QPalette::Button })
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, scheme(SchemeColor::hint));
    return p;
}

OmTheme OmTheme::lerp(const OmTheme& a, const OmTheme& b, double t)
{
    // isDark cannot be blended, so it comes from the nearer theme: a's at t = 0.4, b's from 0.5
    // on. The loops then overwrite all colours and texts of this copy, which leaves the flag as
    // the only member taken whole.
    OmTheme result = t < 0.5 ? a : b;
    for (std::size_t i = 0; i < result.m_scheme.size(); ++i)
        result.m_scheme[i] = lerpColor(a.m_scheme[i], b.m_scheme[i], t);
    for (std::size_t i = 0; i < result.m_colors.size(); ++i)
        result.m_colors[i] = lerpColor(a.m_colors[i], b.m_colors[i], t);
    for (std::size_t i = 0; i < result.m_texts.size(); ++i)
        result.m_texts[i] = TextStyle::lerp(a.m_texts[i], b.m_texts[i], t);
    return result;
}

} // namespace ui
