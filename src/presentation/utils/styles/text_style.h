#pragma once

#include <QColor>
#include <QFont>

namespace ui {

// A text style: the font family "Inter" with a weight, a pixel size, a colour and a line height factor.
struct TextStyle
{
    int weight = 400;
    double size = 14;
    QColor color;
    double lineHeight = 1.0;

    QFont font() const;
    TextStyle withColor(const QColor& newColor) const;
    TextStyle withSize(double newSize) const;
    static TextStyle lerp(const TextStyle& a, const TextStyle& b, double t);
    bool operator==(const TextStyle&) const = default;
};

QColor lerpColor(const QColor& a, const QColor& b, double t);

inline constexpr auto interFamily = "Inter";

} // namespace ui

namespace ui {

// A colour from its 32-bit ARGB value (alpha in the top byte).
inline QColor argb(unsigned int value)
{
    return QColor::fromRgba(value);
}

} // namespace ui
