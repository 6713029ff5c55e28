#include "presentation/utils/styles/text_style.h"

#include <cmath>

namespace ui {

QFont TextStyle::font() const
{
    QFont result(QString::fromLatin1(interFamily));
    result.setWeight(static_cast<QFont::Weight>(weight));
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

TextStyle TextStyle::withColor(const QColor& newColor) const
{
    TextStyle copy = *this;
    copy.color = newColor;
    return copy;
}

TextStyle TextStyle::withSize(double newSize) const
{
    TextStyle copy = *this;
    copy.size = newSize;
    return copy;
}

TextStyle TextStyle::lerp(const TextStyle& a, const TextStyle& b, double t)
{
    const auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return TextStyle { static_cast<int>(std::lround(mix(a.weight, b.weight))), mix(a.size, b.size),
        lerpColor(a.color, b.color, t), mix(a.lineHeight, b.lineHeight) };
}

QColor lerpColor(const QColor& a, const QColor& b, double t)
{
    const auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(
        mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

} // namespace ui
