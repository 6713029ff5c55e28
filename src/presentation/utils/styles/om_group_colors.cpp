/*
 * Chooses a group's colour: its own if set, otherwise a palette entry derived from the last
 * hyphen-separated part of its id. The choice depends on the id alone, so it stays the same
 * between runs, but reordering the palette recolours groups.
 */
#include "presentation/utils/styles/om_group_colors.h"

#include "presentation/utils/styles/text_style.h"

namespace ui {

namespace {
int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}
} // namespace

const std::array<QColor, 12>& OmGroupColors::palette()
{
    static const std::array<QColor, 12> colors = { argb(0xFFFD3B31), argb(0xFFFF9501), argb(0xFFFFCC01),
        argb(0xFF19C758), argb(0xFF52AAF2), argb(0xFF007AFF), argb(0xFF5855D6), argb(0xFFEB4297),
        argb(0xFFBF77DA), argb(0xFF9D8563), argb(0xFF333333), argb(0xFFD8A69F) };
    return colors;
}

QColor OmGroupColors::getColorById(const QString& id)
{
    const QString last = id.section(QLatin1Char('-'), -1);
    // The remainder must come from the whole number: reduce digit by digit so long ids cannot overflow.
    int index = 0;
    // For "1f" the index goes 1, then (1 * 16 + 15) % 12 = 7, the same as 31 % 12. An empty part
    // leaves 0, and a character that is no hex digit also selects the first colour.
    for (const QChar c : last) {
        const int digit = hexDigit(c.unicode());
        if (digit < 0)
            return palette()[0];
        index = (index * 16 + digit) % 12;
    }
    return palette()[static_cast<std::size_t>(index)];
}

QColor OmGroupColors::paletteColor(const QString& id, qint64 ownColor)
{
    return ownColor >= 0 ? argb(static_cast<unsigned int>(ownColor)) : getColorById(id);
}

} // namespace ui
