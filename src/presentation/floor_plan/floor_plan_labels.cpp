#include "presentation/floor_plan/floor_plan_labels.h"

#include "presentation/utils/om_widgets/plain_text.h"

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
            label.textSize = QSizeF(advance, lineHeight(font, size));
            layOut(label, room.name, labelFont);
            return label;
        }
    }
    const QFontMetricsF metrics(labelFont);
    const QString elided = metrics.elidedText(room.name, Qt::ElideRight, width);
    label.textSize = QSizeF(metrics.horizontalAdvance(elided), metrics.height());
    layOut(label, elided, labelFont);
    return label;
}

// A zoom changes the widths, mostly not the text nor its size: the layout is kept then.
void FloorPlanLabels::layOut(Label& label, const QString& text, const QFont& font)
{
    if (label.text == text && label.fontSize == font.pixelSize())
        return;
    label.text = text;
    label.fontSize = font.pixelSize();
    // On one line, as the plan shows it.
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    label.laidOut = PlainText::staticText(line);
    label.laidOut.prepare(QTransform(), font);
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
