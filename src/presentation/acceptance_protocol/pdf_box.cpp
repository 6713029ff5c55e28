/*
 * Lays out and paints a tree of boxes, in which text, rows, columns, spaces and margins are nodes
 * behind one value type. A parent hands a width down and gets a height back, so heights are worked
 * out on demand and only text keeps a cache of them. Splitting takes the same path down the tree
 * and builds two new boxes, leaving the old one as it was. Measuring, splitting and painting have
 * to use the same width and an equivalent device, since a split text remembers line numbers that
 * hold only for that wrapping.
 */
#include "presentation/acceptance_protocol/pdf_box.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

namespace ui {

using PdfBoxSplit = std::optional<std::pair<PdfBox, PdfBox>>;

class PdfBox::Node
{
public:
    virtual ~Node() = default;
    // The height includes the node's own padding or margins, so a parent can stack the results
    // without adding anything.
    virtual qreal height(qreal width, const QPaintDevice& device) const = 0;
    // `area` may be higher than height() gives: a row passes its full height to every cell.
    virtual void paint(QPainter& painter, const QRectF& area) const = 0;
    // Called only for a box higher than `height`.
    virtual PdfBoxSplit split(qreal, qreal, const QPaintDevice&) const { return std::nullopt; }

protected:
    // The derived nodes build boxes through this function, because access to PdfBox's non-public
    // members belongs to the nested class and does not pass to classes derived from it.
    static PdfBox box(std::shared_ptr<const Node> node) { return PdfBox(std::move(node)); }
};

namespace {

// In points. The lines take no room in any height; they are drawn centred on the edge, so the
// bottom line of one row and the top line of the row stacked below it fall on each other.
constexpr qreal lineWidth = 1.0;

// Lays `text` out in lines of `width`, breaking between words where it can and inside a word where it
// must (a long id never runs into the next cell); returns the height of the lines.
qreal layOut(QTextLayout& layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Padding wider than the cell would make the width negative; at least 1 is kept, so the
        // text still breaks into lines.
        line.setLineWidth(std::max<qreal>(width, 1));
        // The positions set here are read back later as the top and bottom of each line, for
        // measuring and for cutting the text.
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// QTextLayout does not break at a line feed, only at the Unicode line separator. One character
// replaces one character, so the length of the text stays the same.
QString withLineSeparators(QString text)
{
    return text.replace(u'\n', QChar::LineSeparator);
}

class TextNode : public PdfBox::Node
{
public:
    // The lines from `firstLine` on, `lineCount` of them (all when none): the part of a text on one page.
    TextNode(QString text, PdfTextStyle style, QMarginsF padding, std::optional<qreal> fixedHeight,
        int firstLine = 0, std::optional<int> lineCount = std::nullopt)
        : m_text(withLineSeparators(std::move(text)))
        , m_style(std::move(style))
        , m_padding(padding)
        , m_fixedHeight(fixedHeight)
        , m_firstLine(firstLine)
        , m_lineCount(lineCount)
    {
    }

    // A fixed height is returned as it stands: padding is not added to it, and text that needs
    // more room is not cut off.
    qreal height(qreal width, const QPaintDevice& device) const override
    {
        if (m_fixedHeight)
            return *m_fixedHeight;
        const QList<LineSpan>& spans = linesAt(width, device);
        return linesHeight(spans, lastLine(static_cast<int>(spans.size()))) + m_padding.top()
            + m_padding.bottom();
    }

    void paint(QPainter& painter, const QRectF& area) const override
    {
        QTextLayout layout(m_text, m_style.font, painter.device());
        layOut(layout, textWidth(area.width()));
        const int end = lastLine(layout.lineCount());
        // Also guards lineAt() below, which needs an existing line.
        if (m_firstLine >= end)
            return;
        painter.save();
        painter.setPen(m_style.color);
        painter.setFont(m_style.font);
        // Moves the layout up so that this part's first line lands at the top padding. With the
        // area at 80, padding 5 and a first line at y 45 in the whole text, the origin is 80 + 5 -
        // 45 = 40 and the line is drawn at 85.
        const QPointF origin(
            area.left() + m_padding.left(), area.top() + m_padding.top() - layout.lineAt(m_firstLine).y());
        for (int i = m_firstLine; i < end; ++i)
            layout.lineAt(i).draw(&painter, origin);
        painter.restore();
    }

    PdfBoxSplit split(qreal width, qreal height, const QPaintDevice& device) const override
    {
        if (m_fixedHeight)
            return std::nullopt;
        const QList<LineSpan>& spans = linesAt(width, device);
        const int end = lastLine(static_cast<int>(spans.size()));
        // Both parts keep the full padding, so it is taken off before counting lines. With a
        // height of 60, padding of 5 above and below and lines of 15, the room is 50 and three
        // lines (45) go into the first part.
        const qreal room = height - m_padding.top() - m_padding.bottom();
        int fitting = m_firstLine;
        while (fitting < end && linesHeight(spans, fitting + 1) <= room)
            ++fitting;
        // Not even one line fits: no split, so the caller can move the box as a whole instead of
        // getting an empty first part.
        if (fitting == m_firstLine)
            return std::nullopt;
        return std::pair { part(m_firstLine, fitting - m_firstLine), part(fitting, end - fitting) };
    }

private:
    qreal textWidth(qreal width) const { return width - m_padding.left() - m_padding.right(); }

    // Where a line of the whole text starts and ends, from the top of its first line.
    struct LineSpan
    {
        qreal top;
        qreal bottom;
    };

    // The lines of the whole text at `width`. The page flow asks a cell's height many times over (placing,
    // splitting, painting its row), and laying the text out is the costly part: it is done once per width.
    const QList<LineSpan>& linesAt(qreal width, const QPaintDevice& device) const
    {
        // An unset width equals no number, so the first call lays the text out. Only the last
        // width is kept, and the returned reference shows new lines after a call with another one.
        // The cache is filled from const methods without a lock, so a box must stay in one thread
        // at a time.
        if (m_spansWidth != width || m_spansDevice != &device) {
            QTextLayout layout(m_text, m_style.font, &device);
            layOut(layout, textWidth(width));
            m_spans.clear();
            for (int i = 0; i < layout.lineCount(); ++i)
                m_spans.append({ layout.lineAt(i).y(), layout.lineAt(i).rect().bottom() });
            m_spansWidth = width;
            m_spansDevice = &device;
        }
        return m_spans;
    }

    // The end of this part among `count` lines of the whole text.
    int lastLine(int count) const
    {
        return m_lineCount ? std::min(count, m_firstLine + *m_lineCount) : count;
    }

    // The height of this part's lines up to `end`.
    qreal linesHeight(const QList<LineSpan>& spans, int end) const
    {
        if (end <= m_firstLine)
            return 0;
        return spans[end - 1].bottom - spans[m_firstLine].top;
    }

    // Takes line numbers of the whole text, not of this part, so a part can be split again over
    // further pages.
    PdfBox part(int firstLine, int lineCount) const
    {
        return box(
            std::make_shared<TextNode>(m_text, m_style, m_padding, std::nullopt, firstLine, lineCount));
    }

    QString m_text;
    PdfTextStyle m_style;
    QMarginsF m_padding;
    std::optional<qreal> m_fixedHeight;
    int m_firstLine;
    std::optional<int> m_lineCount;
    mutable QList<LineSpan> m_spans;
    mutable std::optional<qreal> m_spansWidth;
    mutable const QPaintDevice* m_spansDevice = nullptr;
};

// Cells side by side, their widths shared out by weight: weights 1 and 2 in a width of 300 give
// 100 and 200. The highest cell sets the height of the row.
class RowNode : public PdfBox::Node
{
public:
    RowNode(QList<std::pair<qreal, PdfBox>> cells, PdfBox::Lines lines)
        : m_cells(std::move(cells))
        , m_lines(lines)
        , m_totalWeight(std::accumulate(m_cells.cbegin(), m_cells.cend(), qreal(0),
              [](qreal sum, const auto& cell) { return sum + cell.first; }))
    {
    }

    qreal height(qreal width, const QPaintDevice& device) const override
    {
        qreal highest = 0;
        for (const auto& [weight, box] : m_cells)
            highest = std::max(highest, box.height(share(weight, width), device));
        return highest;
    }

    void paint(QPainter& painter, const QRectF& area) const override
    {
        qreal x = area.left();
        QList<qreal> borders;
        for (const auto& [weight, box] : m_cells) {
            const qreal width = share(weight, area.width());
            box.paint(painter, QRectF(x, area.top(), width, area.height()));
            x += width;
            borders.append(x);
        }
        // The last entry is the row's right edge, which belongs to `right` and not to `inner`. The
        // lines come after the cells, so they lie on top of the content.
        borders.removeLast();
        paintLines(painter, area, borders);
    }

    // Every cell split at the same height; each part keeps the row's lines.
    PdfBoxSplit split(qreal width, qreal height, const QPaintDevice& device) const override
    {
        QList<std::pair<qreal, PdfBox>> heads;
        QList<std::pair<qreal, PdfBox>> tails;
        for (const auto& [weight, cell] : m_cells) {
            const PdfBoxSplit parts = cell.split(share(weight, width), height, device);
            // One cell that cannot be cut keeps the whole row together. A cell that already fits
            // does not block the split: PdfBox::split() returns it whole with an empty space as
            // its rest.
            if (!parts)
                return std::nullopt;
            heads.append({ weight, parts->first });
            tails.append({ weight, parts->second });
        }
        return std::pair { PdfBox::row(heads, m_lines), PdfBox::row(tails, m_lines) };
    }

private:
    qreal share(qreal weight, qreal width) const
    {
        return m_totalWeight > 0 ? width * weight / m_totalWeight : 0;
    }

    void paintLines(QPainter& painter, const QRectF& area, const QList<qreal>& borders) const
    {
        painter.save();
        // The square cap runs half a line width past each end, which closes the corners where two
        // lines meet.
        painter.setPen(QPen(Qt::black, lineWidth, Qt::SolidLine, Qt::SquareCap));
        if (m_lines.top)
            painter.drawLine(area.topLeft(), area.topRight());
        if (m_lines.bottom)
            painter.drawLine(area.bottomLeft(), area.bottomRight());
        if (m_lines.left)
            painter.drawLine(area.topLeft(), area.bottomLeft());
        if (m_lines.right)
            painter.drawLine(area.topRight(), area.bottomRight());
        for (const qreal x : borders) {
            if (m_lines.inner)
                painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        }
        painter.restore();
    }

    QList<std::pair<qreal, PdfBox>> m_cells;
    PdfBox::Lines m_lines;
    qreal m_totalWeight;
};

class ColumnNode : public PdfBox::Node
{
public:
    ColumnNode(QList<PdfBox> boxes, bool keptTogether)
        : m_boxes(std::move(boxes))
        , m_keptTogether(keptTogether)
    {
    }

    qreal height(qreal width, const QPaintDevice& device) const override
    {
        qreal total = 0;
        for (const PdfBox& box : m_boxes)
            total += box.height(width, device);
        return total;
    }

    // A column stretched beyond its height (beside a higher cell) gives the room to its last box, so a
    // nested table's frame reaches the bottom of its row.
    void paint(QPainter& painter, const QRectF& area) const override
    {
        const QPaintDevice& device = *painter.device();
        qreal y = area.top();
        for (qsizetype i = 0; i < m_boxes.size(); ++i) {
            const qreal natural = m_boxes[i].height(area.width(), device);
            const qreal height = i + 1 == m_boxes.size() ? std::max(natural, area.bottom() - y) : natural;
            m_boxes[i].paint(painter, QRectF(area.left(), y, area.width(), height));
            y += height;
        }
    }

    // Inside the box that crosses `height`, or else before it.
    PdfBoxSplit split(qreal width, qreal height, const QPaintDevice& device) const override
    {
        // Finds the first box that does not fit. With boxes of 30, 50 and 40 and a height of 100,
        // y stops at 80 and the third box is asked to split at 20; if it cannot, it moves whole to
        // the second part.
        qreal y = 0;
        qsizetype crossing = 0;
        while (crossing < m_boxes.size() && y + m_boxes[crossing].height(width, device) <= height)
            y += m_boxes[crossing++].height(width, device);
        // A kept-together column may be cut only inside its last box, so the boxes before it stay
        // with the start of that one.
        if (crossing == m_boxes.size() || (m_keptTogether && crossing + 1 < m_boxes.size()))
            return std::nullopt;
        QList<PdfBox> head = m_boxes.mid(0, crossing);
        QList<PdfBox> tail = m_boxes.mid(crossing + 1);
        if (const PdfBoxSplit parts = m_boxes[crossing].split(width, height - y, device)) {
            head.append(parts->first);
            tail.prepend(parts->second);
        } else if (crossing > 0 && !m_keptTogether) {
            tail.prepend(m_boxes[crossing]);
        } else {
            // Reached when the first box cannot be cut, where the first part would be empty, or
            // when the last box of a kept-together column cannot.
            return std::nullopt;
        }
        return std::pair { part(head), part(tail) };
    }

private:
    PdfBox part(QList<PdfBox> boxes) const
    {
        return box(std::make_shared<ColumnNode>(std::move(boxes), m_keptTogether));
    }

    QList<PdfBox> m_boxes;
    bool m_keptTogether;
};

// Blank height; with no split() of its own, it moves on whole when it does not fit.
class SpaceNode : public PdfBox::Node
{
public:
    explicit SpaceNode(qreal height)
        : m_height(height)
    {
    }

    qreal height(qreal, const QPaintDevice&) const override { return m_height; }
    void paint(QPainter&, const QRectF&) const override { }

private:
    qreal m_height;
};

class InsetNode : public PdfBox::Node
{
public:
    InsetNode(PdfBox box, QMarginsF margins)
        : m_box(std::move(box))
        , m_margins(margins)
    {
    }

    qreal height(qreal width, const QPaintDevice& device) const override
    {
        return m_box.height(width - m_margins.left() - m_margins.right(), device) + m_margins.top()
            + m_margins.bottom();
    }
    void paint(QPainter& painter, const QRectF& area) const override
    {
        m_box.paint(painter, area.marginsRemoved(m_margins));
    }

    // The top margin goes with the first part, the bottom margin with the rest.
    PdfBoxSplit split(qreal width, qreal height, const QPaintDevice& device) const override
    {
        // The bottom margin is not taken off, as the first part drops it. With margins of 10, a
        // height of 100 and content of 85, the content fits the 90 left: the first part is 95 high
        // and the second holds only the bottom margin.
        const PdfBoxSplit parts
            = m_box.split(width - m_margins.left() - m_margins.right(), height - m_margins.top(), device);
        if (!parts)
            return std::nullopt;
        QMarginsF above = m_margins;
        above.setBottom(0);
        QMarginsF below = m_margins;
        below.setTop(0);
        return std::pair { PdfBox::inset(parts->first, above), PdfBox::inset(parts->second, below) };
    }

private:
    PdfBox m_box;
    QMarginsF m_margins;
};

} // namespace

// The node must not be null: height(), split() and paint() use it unchecked.
PdfBox::PdfBox(std::shared_ptr<const Node> node)
    : m_node(std::move(node))
{
}

PdfBox PdfBox::text(QString text, PdfTextStyle style, QMarginsF padding, std::optional<qreal> fixedHeight)
{
    return PdfBox(std::make_shared<TextNode>(std::move(text), std::move(style), padding, fixedHeight));
}

PdfBox PdfBox::row(QList<std::pair<qreal, PdfBox>> cells, Lines lines)
{
    return PdfBox(std::make_shared<RowNode>(std::move(cells), lines));
}

PdfBox PdfBox::column(QList<PdfBox> boxes)
{
    return PdfBox(std::make_shared<ColumnNode>(std::move(boxes), false));
}

PdfBox PdfBox::keptTogether(QList<PdfBox> boxes)
{
    return PdfBox(std::make_shared<ColumnNode>(std::move(boxes), true));
}

PdfBox PdfBox::space(qreal height)
{
    return PdfBox(std::make_shared<SpaceNode>(height));
}

PdfBox PdfBox::inset(PdfBox box, QMarginsF margins)
{
    return PdfBox(std::make_shared<InsetNode>(std::move(box), margins));
}

qreal PdfBox::height(qreal width, const QPaintDevice& device) const
{
    return m_node->height(width, device);
}

PdfBoxSplit PdfBox::split(qreal width, qreal height, const QPaintDevice& device) const
{
    // A box that fits still yields two parts, the second of no height; rows rely on this for their
    // shorter cells. The parameter hides the method of the same name, hence `this->`.
    if (this->height(width, device) <= height)
        return std::pair { *this, space(0) };
    return m_node->split(width, height, device);
}

void PdfBox::paint(QPainter& painter, const QRectF& area) const
{
    m_node->paint(painter, area);
}

} // namespace ui
