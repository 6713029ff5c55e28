#pragma once

#include <QColor>
#include <QFont>

namespace ui {

// How a text of a report document is set: font (its size in points) and colour.
struct PdfTextStyle
{
    QFont font;
    QColor color = Qt::black;
};

} // namespace ui
