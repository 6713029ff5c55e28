#pragma once

#include "presentation/utils/styles/om_color.h"
#include "presentation/utils/styles/text_style.h"

#include <QPalette>
#include <array>

namespace ui {

// One complete theme: the toolkit colours, the kit's named colours and its named text styles.
class OmTheme
{
public:
    bool isDark = false;

    QColor scheme(SchemeColor role) const { return m_scheme[indexOf(role)]; }
    QColor color(OmColorExtension role) const { return m_colors[indexOf(role)]; }
    TextStyle text(OmTextExtension role) const { return m_texts[indexOf(role)]; }

    void setScheme(SchemeColor role, QColor value) { m_scheme[indexOf(role)] = value; }
    void setColor(OmColorExtension role, QColor value) { m_colors[indexOf(role)] = value; }
    void setText(OmTextExtension role, TextStyle value) { m_texts[indexOf(role)] = value; }

    // The colour tweens of the assign animations (start, end) as the theme offers them.
    std::pair<QColor, QColor> assignFailedAnimationColors() const;
    std::pair<QColor, QColor> assignSucceedAnimationColors() const;

    // The Qt palette that plain Qt widgets draw with.
    QPalette palette() const;

    // Colour by colour and style by style, as a theme animates into another.
    static OmTheme lerp(const OmTheme& a, const OmTheme& b, double t);

    bool operator==(const OmTheme&) const = default;

private:
    std::array<QColor, countOf<SchemeColor>()> m_scheme {};
    std::array<QColor, countOf<OmColorExtension>()> m_colors {};
    std::array<TextStyle, countOf<OmTextExtension>()> m_texts {};
};

class OmThemes
{
public:
    static const OmTheme& lightTheme();
    static const OmTheme& darkTheme();
};

} // namespace ui
