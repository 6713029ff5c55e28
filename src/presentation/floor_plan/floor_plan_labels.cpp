#include "presentation/floor_plan/floor_plan_labels.h"

#include <QFontMetricsF>

namespace ui {

namespace {

// Room names recur on every plan of their floor and at every zoom: each is measured once per font.
double advanceOf(const QFont& font, const QString& text)
{
    static QHash<QString, double> advances;
    const QString key = font.key() + QLatin1Char('\n') + text;
    auto found = advances.constFind(key);
    if (found == advances.constEnd())
        found = advances.insert(key, QFontMetricsF(font).horizontalAdvance(text));
    return *found;
}

} // namespace

const FloorPlanLabels::Label& FloorPlanLabels::of(
    const app::FloorPlanRoom& room, double width, const QFont& font)
{
    const QString key = room.id + QLatin1Char('\n') + room.name;
    Label& label = m_labels[key];
    if (label.width == width)
        return label;
    label.width = width;
    QFont labelFont = font;
    for (int size = maxFont; size >= minFont; --size) {
        labelFont.setPixelSize(size);
        const double advance = advanceOf(labelFont, room.name);
        if (advance <= width) {
            label.fontSize = size;
            label.text = room.name;
            label.textSize = QSizeF(advance, lineHeight(font, size));
            return label;
        }
    }
    const QFontMetricsF metrics(labelFont);
    label.fontSize = minFont;
    label.text = metrics.elidedText(room.name, Qt::ElideRight, width);
    label.textSize = QSizeF(metrics.horizontalAdvance(label.text), metrics.height());
    return label;
}

void FloorPlanLabels::clear()
{
    m_labels.clear();
    m_lineHeights.clear();
}

double FloorPlanLabels::lineHeight(const QFont& font, int fontSize)
{
    auto found = m_lineHeights.constFind(fontSize);
    if (found == m_lineHeights.constEnd()) {
        QFont labelFont = font;
        labelFont.setPixelSize(fontSize);
        found = m_lineHeights.insert(fontSize, QFontMetricsF(labelFont).height());
    }
    return *found;
}

} // namespace ui
