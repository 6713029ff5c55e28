#pragma once

#include "presentation/acceptance_protocol/hyphenation.h"
#include "presentation/acceptance_protocol/pdf_box.h"
#include "presentation/acceptance_protocol/pdf_text_style.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace ui {

// The building blocks of the acceptance report: its text styles, headings, cells and the three kinds of
// table sections. A section is a list of units, each kept together on one page.
class AcceptanceProtocolPdfBlocks
{
public:
    using Section = QList<PdfBox>;
    // A label and its value.
    using Entry = std::pair<QString, QString>;

    struct Styles
    {
        PdfTextStyle base;
        PdfTextStyle heading;
        PdfTextStyle sectionTitle;
        PdfTextStyle columnTitle;
        PdfTextStyle keyValue;
        PdfTextStyle footer;
    };

    // `rowName` rewrites the names of named values as they are shown; `hyphenation`, when given, marks where
    // the words of a cell may break.
    AcceptanceProtocolPdfBlocks(Styles styles, std::function<QString(const QString&)> rowName,
        std::shared_ptr<const Hyphenation> hyphenation = nullptr);

    const Styles& styles() const { return m_styles; }

    // A table cell: its lines break between words and at the words' hyphenation points.
    PdfBox cell(const QString& text) const;
    PdfBox cell(const QString& text, const PdfTextStyle& style) const;
    // The section number, a blank and the title, 5 pt above what follows.
    PdfBox heading(const QString& number, const QString& title) const;
    // A one-row table of equal cells with every line drawn.
    PdfBox table(const QList<PdfBox>& cells) const;
    // One row per named value, two equal columns, every line drawn.
    PdfBox namedValues(const QList<Entry>& values) const;

    // Heading and a table of label and value rows, kept together; with column titles, the first row is set
    // in the column-title style.
    Section keyValueSection(const PdfBox& heading, const QList<Entry>& rows, bool hasColumnTitles) const;
    // Heading and column titles kept together, then each row a table of its own.
    Section breakableSection(const PdfBox& heading, const Entry& titles, const QList<Entry>& rows) const;
    // Heading and a column-title row kept together, then one row per label with its named values.
    Section tripleColumnSection(const PdfBox& heading, const QString& columnTitle,
        const QList<std::pair<QString, QList<Entry>>>& rows) const;

    // The 10 pt around a block of content: at the sides of every unit, above the first and below the last;
    // the first unit (the heading with the column titles) takes the first row along.
    static Section padded(Section section);

private:
    Styles m_styles;
    std::function<QString(const QString&)> m_rowName;
    std::shared_ptr<const Hyphenation> m_hyphenation;
};

} // namespace ui
