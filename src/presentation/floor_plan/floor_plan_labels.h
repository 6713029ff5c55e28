#pragma once

#include "application/floor_plan/floor_plan_room.h"

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QStaticText>
#include <QString>

namespace ui {

// Room names as their labels on the plan: the largest font size from maxFont down to minFont pixels at which
// the name fits the room's width, else the name elided at minFont. Each label is kept for the width it was
// measured for: measuring a floor's names takes longer than a frame. A label's text is laid out once, when it
// is measured: laid out at each paint, the labels of a floor took most of the plan's paint.
class FloorPlanLabels
{
public:
    static constexpr int maxFont = 16;
    static constexpr int minFont = 10;

    struct Label
    {
        double width = -1;
        int fontSize = 0;
        QString text;
        QSizeF textSize;
        // `text` laid out in its font size, on one line.
        QStaticText laidOut;
    };

    // The label of `room` in `width` pixels of `font`'s family, measured now unless kept.
    const Label& of(const app::FloorPlanRoom& room, double width, const QFont& font);
    // Forgets every label and measure: the rooms or the font changed.
    void clear();

private:
    double lineHeight(const QFont& font, int fontSize);
    static void layOut(Label& label, const QString& text, const QFont& font);

    QHash<QString, Label> m_labels;
    QHash<int, double> m_lineHeights;
};

} // namespace ui
