/*
 * Provides the shared building blocks of the report: styled cells, bordered tables and whole
 * sections made from label and value pairs. The three section builders turn their pairs into boxes
 * through cell() and table(), then finish with padded(), which ties the heading to its first row
 * and adds the outer padding. They differ in how much goes into one unit: keyValueSection() packs
 * everything into one, while the other two add a unit per row.
 */
#include "presentation/acceptance_protocol/acceptance_protocol_pdf_blocks.h"

namespace ui {
namespace {

constexpr qreal blockPadding = 10;
constexpr qreal headingGap = 5;
constexpr qreal titleRowHeight = 25;
constexpr qreal labelWeight = 0.25;
constexpr qreal valuesWeight = 0.5;

} // namespace

// The hyphenation may be null, but rowName must hold a callable: namedValues() calls it unchecked,
// and an empty std::function throws.
AcceptanceProtocolPdfBlocks::AcceptanceProtocolPdfBlocks(Styles styles,
    std::function<QString(const QString&)> rowName, std::shared_ptr<const Hyphenation> hyphenation)
    : m_styles(std::move(styles))
    , m_rowName(std::move(rowName))
    , m_hyphenation(std::move(hyphenation))
{
}

PdfBox AcceptanceProtocolPdfBlocks::cell(const QString& text) const
{
    return cell(text, m_styles.base);
}

PdfBox AcceptanceProtocolPdfBlocks::cell(const QString& text, const PdfTextStyle& style) const
{
    return PdfBox::text(m_hyphenation ? m_hyphenation->marked(text) : text, style);
}

// The title goes directly to PdfBox::text, so unlike cell text it gets no hyphenation marks.
PdfBox AcceptanceProtocolPdfBlocks::heading(const QString& number, const QString& title) const
{
    return PdfBox::column({ PdfBox::text(number + u' ' + title, m_styles.sectionTitle, QMarginsF()),
        PdfBox::space(headingGap) });
}

PdfBox AcceptanceProtocolPdfBlocks::table(const QList<PdfBox>& cells) const
{
    QList<std::pair<qreal, PdfBox>> weighted;
    // Equal weights give the cells equal shares of the width.
    for (const PdfBox& box : cells)
        weighted.append({ 1, box });
    return PdfBox::row(weighted, PdfBox::Lines::all());
}

PdfBox AcceptanceProtocolPdfBlocks::namedValues(const QList<Entry>& values) const
{
    QList<PdfBox> rows;
    // Only the names pass through m_rowName; values are shown as given.
    for (const auto& [name, value] : values)
        rows.append(table({ cell(m_rowName(name)), cell(value) }));
    return PdfBox::column(rows);
}

AcceptanceProtocolPdfBlocks::Section AcceptanceProtocolPdfBlocks::keyValueSection(
    const PdfBox& heading, const QList<Entry>& rows, bool hasColumnTitles) const
{
    QList<PdfBox> boxes { heading };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Just the first row can be a title row, and only when the caller asks for it.
        const PdfTextStyle& style = hasColumnTitles && i == 0 ? m_styles.columnTitle : m_styles.keyValue;
        boxes.append(table({ cell(rows[i].first, style), cell(rows[i].second, style) }));
    }
    return padded({ PdfBox::column(boxes) });
}

AcceptanceProtocolPdfBlocks::Section AcceptanceProtocolPdfBlocks::breakableSection(
    const PdfBox& heading, const Entry& titles, const QList<Entry>& rows) const
{
    // Heading and column titles form one unit, to which padded() joins the first data row. Three
    // rows thus give 1 + 3 = 4 units here and 3 after padding.
    Section units { PdfBox::column({ heading,
        table({ cell(titles.first, m_styles.columnTitle), cell(titles.second, m_styles.columnTitle) }) }) };
    for (const auto& [label, value] : rows)
        units.append(table({ cell(label, m_styles.keyValue), cell(value, m_styles.keyValue) }));
    return padded(units);
}

AcceptanceProtocolPdfBlocks::Section AcceptanceProtocolPdfBlocks::tripleColumnSection(const PdfBox& heading,
    const QString& columnTitle, const QList<std::pair<QString, QList<Entry>>>& rows) const
{
    const PdfBox emptyTitle = PdfBox::text(QString(), m_styles.base, QMarginsF(5, 5, 5, 5), titleRowHeight);
    // The label has half the weight of the values part, which table() splits into two equal cells,
    // so all three columns come out equally wide.
    const PdfBox titleRow = PdfBox::row(
        { { labelWeight,
              PdfBox::text(columnTitle, m_styles.columnTitle, QMarginsF(5, 5, 5, 5), titleRowHeight) },
            { valuesWeight, table({ emptyTitle, emptyTitle }) } },
        PdfBox::Lines::all());
    Section units { PdfBox::column({ heading, titleRow }) };
    for (const auto& [label, values] : rows) {
        units.append(PdfBox::row(
            { { labelWeight, cell(label) }, { valuesWeight, namedValues(values) } }, PdfBox::Lines::all()));
    }
    return padded(units);
}

// Expects the heading in the first box. Boxes A, B, C become A with B, then C: the first gets the
// top padding, the last the bottom, and both the side padding. A single box gets all four, and an
// empty section stays empty.
AcceptanceProtocolPdfBlocks::Section AcceptanceProtocolPdfBlocks::padded(Section section)
{
    // A heading never closes a page: its first row goes with it.
    if (section.size() > 1)
        section[0] = PdfBox::keptTogether({ section[0], section.takeAt(1) });
    for (qsizetype i = 0; i < section.size(); ++i) {
        const qreal top = i == 0 ? blockPadding : 0;
        const qreal bottom = i + 1 == section.size() ? blockPadding : 0;
        section[i] = PdfBox::inset(section[i], QMarginsF(blockPadding, top, blockPadding, bottom));
    }
    return section;
}

} // namespace ui
