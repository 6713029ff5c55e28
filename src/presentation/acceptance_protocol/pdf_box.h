#pragma once

#include "presentation/acceptance_protocol/pdf_text_style.h"

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class QPainter;
class QPaintDevice;

namespace ui {

// One rectangle of a report document: a padded text, boxes side by side by weight, boxes stacked, an empty
// space or a box with a margin, each with the lines drawn around it. Heights follow from the width the box
// is given, measured for the document's paint device. A box can be split in two at a height, so that what
// does not fit on a page goes on over the next one.
class PdfBox
{
public:
    // The 1 pt lines drawn around a box; `inner` draws the lines between the boxes of a row.
    struct Lines
    {
        bool top = false;
        bool bottom = false;
        bool left = false;
        bool right = false;
        bool inner = false;

        static Lines all() { return { true, true, true, true, true }; }
        static Lines none() { return {}; }
    };

    static PdfBox text(QString text, PdfTextStyle style, QMarginsF padding = QMarginsF(5, 5, 5, 5),
        std::optional<qreal> fixedHeight = std::nullopt);
    // Boxes side by side; each takes its weight's share of the width and the height of the highest.
    static PdfBox row(QList<std::pair<qreal, PdfBox>> cells, Lines lines = Lines::none());
    static PdfBox column(QList<PdfBox> boxes);
    // Boxes stacked that a split never separates: it falls inside the last box or nowhere.
    static PdfBox keptTogether(QList<PdfBox> boxes);
    static PdfBox space(qreal height);
    static PdfBox inset(PdfBox box, QMarginsF margins);

    qreal height(qreal width, const QPaintDevice& device) const;
    // The part that fits into `height` and the rest, broken between lines of text and between stacked boxes;
    // none when not even the first line fits.
    std::optional<std::pair<PdfBox, PdfBox>> split(
        qreal width, qreal height, const QPaintDevice& device) const;
    // Paints the box into `area`, stretched to its height.
    void paint(QPainter& painter, const QRectF& area) const;

    class Node;

private:
    explicit PdfBox(std::shared_ptr<const Node> node);

    std::shared_ptr<const Node> m_node;
};

} // namespace ui
