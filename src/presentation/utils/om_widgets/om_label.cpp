/*
 * Measures, breaks, elides and paints a text in a style picked from the current theme. The size
 * hints, heightForWidth, isTruncated and paintEvent share one set of measures, filled as it is
 * asked for, so a layout pass and the paint after it break the text once per width. That set is
 * replaced when the resolved font or line spacing changes, and dropped by the setters that change
 * anything else it depends on. Colour and alignment do not affect it and only need a repaint.
 */
#include "presentation/utils/om_widgets/om_label.h"

#include "presentation/utils/styles/theme_manager.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <cmath>

namespace ui {

namespace {
// A label resized by hand asks for a new width at each step: only the last few stay known.
constexpr std::size_t knownWidths = 8;
} // namespace

OmLabel::OmLabel(const QString& text, OmTextExtension style, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
{
    // Sets the style pick, which resolvedStyle calls without a check, so it has to be there before
    // anything is measured.
    setTextStyle(style);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void OmLabel::setText(const QString& text)
{
    m_text = text;
    remeasure();
    updateGeometry();
    update();
}

void OmLabel::setTextStyle(OmTextExtension style)
{
    setStylePick([style](const OmTheme& theme) { return theme.text(style); });
}

void OmLabel::setStylePick(StylePick pick)
{
    m_stylePick = std::move(pick);
    remeasure();
    updateGeometry();
    update();
}

// No remeasure here: the colour is not part of the measures.
void OmLabel::setColorPick(ColorPick pick)
{
    m_colorPick = std::move(pick);
    update();
}

void OmLabel::setWordWrap(bool wrap)
{
    m_wrap = wrap;
    QSizePolicy policy = sizePolicy();
    // Layouts ask for heightForWidth only when the size policy carries this flag.
    policy.setHeightForWidth(wrap);
    setSizePolicy(policy);
    remeasure();
    updateGeometry();
}

// Zero or less means no limit.
void OmLabel::setMaxLines(int lines)
{
    m_maxLines = lines;
    remeasure();
    updateGeometry();
}

void OmLabel::setScaleDown(bool scaleDown)
{
    m_scaleDown = scaleDown;
    remeasure();
    updateGeometry();
}

void OmLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void OmLabel::setSizeOverride(std::optional<double> size)
{
    m_sizeOverride = size;
    remeasure();
    updateGeometry();
}

// The theme's style is the base; the colour pick and the size override are laid over it and so
// win. The override also changes the spacing, since the line height is a multiple of the size.
TextStyle OmLabel::resolvedStyle() const
{
    const OmTheme& theme = currentTheme();
    TextStyle style = m_stylePick(theme);
    if (m_colorPick)
        style.color = m_colorPick(theme);
    if (m_sizeOverride)
        style.size = *m_sizeOverride;
    return style;
}

double OmLabel::lineHeight() const
{
    // Size 14 with factor 1.5 asks for 21: a font spacing of 16.4 gives lines of 21, but with
    // factor 1 the font's spacing wins and is rounded up to 17.
    Measures& known = measures();
    // Never tighter than the font's own spacing, so no glyph is cut at the top or bottom.
    if (!known.lineHeight)
        known.lineHeight = std::ceil(std::max(QFontMetricsF(known.font).lineSpacing(), known.spacing));
    return *known.lineHeight;
}

// Resolves the style at each call and starts an empty set if font or spacing differ, which is how
// a theme change is noticed. A changed text, wrap or line limit does not show in that comparison,
// so a setter for such a value must call remeasure() itself.
OmLabel::Measures& OmLabel::measures() const
{
    const TextStyle style = resolvedStyle();
    const QFont font = style.font();
    const double spacing = style.size * style.lineHeight;
    if (!m_measures || m_measures->font != font || m_measures->spacing != spacing)
        m_measures = Measures { font, spacing, std::nullopt, std::nullopt, std::nullopt, {} };
    return *m_measures;
}

void OmLabel::remeasure()
{
    m_measures.reset();
}

OmLabel::Lines OmLabel::layoutLines(double width) const
{
    // breakLines calls measures() again while this reference is held; that keeps the map, as the
    // style is the same within the call. The key is the exact width, so the whole number a layout
    // asks with and the label's painted width find the same entry.
    std::map<double, Lines>& known = measures().lines;
    if (const auto found = known.find(width); found != known.end())
        return found->second;
    // A ninth width empties the map rather than dropping the oldest entry.
    if (known.size() >= knownWidths)
        known.clear();
    return known.emplace(width, breakLines(width)).first->second;
}

OmLabel::Lines OmLabel::breakLines(double width) const
{
    const QFont font = measures().font;
    const QFontMetricsF metrics(font);
    Lines result;
    for (const QString& paragraph : m_text.split(QLatin1Char('\n'))) {
        // Unwrapped, each paragraph is one line whatever the width; eliding or scaling deals with
        // the excess.
        if (!m_wrap) {
            result.texts << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        // Lines break between words only: a word wider than the line is elided below, never split inside.
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Trimmed because a line's range includes the space it was broken at, which would
            // shift centred or right-aligned text.
            result.texts << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            result.texts << QString();
    }
    if (m_maxLines > 0 && result.texts.size() > m_maxLines) {
        const QString rest = result.texts.mid(m_maxLines - 1).join(QLatin1Char(' '));
        result.texts = result.texts.mid(0, m_maxLines - 1);
        result.texts << metrics.elidedText(rest, Qt::ElideRight, width);
        result.elided = true;
    }
    // A line still wider than the label (a long word, or a text that does not wrap) is elided; a text that
    // scales down is shrunk when painted instead.
    if (m_wrap || !m_scaleDown) {
        for (QString& line : result.texts) {
            const QString elided = metrics.elidedText(line, Qt::ElideRight, width);
            result.elided = result.elided || elided != line;
            line = elided;
        }
    }
    return result;
}

// The size without any wrapping: the widest paragraph by the number of paragraphs, capped by the
// line limit. Three paragraphs, the widest 80.3, with a limit of 2 and lines of 21 give 82 x 42.
QSizeF OmLabel::naturalSize() const
{
    Measures& known = measures();
    const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
    if (!known.widestParagraph) {
        const QFontMetricsF metrics(known.font);
        double width = 0;
        for (const QString& line : paragraphs)
            width = std::max(width, metrics.horizontalAdvance(line));
        known.widestParagraph = width;
    }
    const qsizetype lines
        = m_maxLines > 0 ? std::min<qsizetype>(m_maxLines, paragraphs.size()) : paragraphs.size();
    return { std::ceil(*known.widestParagraph) + 1, lines * lineHeight() };
}

QSize OmLabel::sizeHint() const
{
    return naturalSize().toSize();
}

QSize OmLabel::minimumSizeHint() const
{
    // A text that scales down fits into whatever it gets, so it sets no minimum.
    if (m_scaleDown)
        return { 0, 0 };
    // A wrapping label gets its height from heightForWidth once its width is known. Without a line limit it
    // shows its whole text, so it keeps the width of its longest word, which a narrower one breaks inside.
    if (m_wrap) {
        // With a line limit, a text 200 wide may be squeezed to 48 and is then elided, while one
        // 30 wide keeps its 30.
        const int narrowest = m_maxLines > 0 ? 48 : widestWord();
        return { std::min(sizeHint().width(), narrowest), static_cast<int>(lineHeight()) };
    }
    return sizeHint();
}

int OmLabel::widestWord() const
{
    Measures& known = measures();
    if (!known.widestWord) {
        const QFontMetricsF metrics(known.font);
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        double widest = 0;
        for (const QString& word : m_text.split(spaces, Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        // A word of 57.2 gives 59: rounded up, plus a spare pixel against eliding a word that just
        // fits.
        known.widestWord = static_cast<int>(std::ceil(widest)) + 1;
    }
    return *known.widestWord;
}

int OmLabel::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(layoutLines(width).texts.size() * lineHeight()));
}

// Unwrapped text is judged by its natural size alone; wrapped text by whether a line lost
// characters or the lines together are higher than the label. Half a pixel of excess is let
// through.
bool OmLabel::isTruncated() const
{
    if (m_text.isEmpty())
        return false;
    const QSizeF natural = naturalSize();
    if (!m_wrap)
        return natural.width() > width() + 0.5 || natural.height() > height() + 0.5;
    const Lines lines = layoutLines(width());
    return lines.elided || lines.texts.size() * lineHeight() > height() + 0.5;
}

void OmLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const TextStyle style = resolvedStyle();
    // The kept font already knows its engine; a new one would be looked up again.
    painter.setFont(measures().font);
    painter.setPen(style.color.isValid() ? style.color : currentTheme().scheme(SchemeColor::onBackground));
    QRectF area = rect();
    const QSizeF natural = naturalSize();
    if (m_scaleDown && !m_wrap && (natural.width() > area.width() || natural.height() > area.height())) {
        // The smaller ratio keeps both directions inside. A text of 120 x 18 in an area of 60 x 18
        // gives 0.5; the area becomes 120 x 36 around the origin, and the painter, moved to the
        // centre and scaled by 0.5, brings it back to 60 x 18.
        const double factor = std::min(area.width() / natural.width(), area.height() / natural.height());
        painter.translate(area.center());
        painter.scale(factor, factor);
        area = QRectF(QPointF(-area.width() / factor / 2, -area.height() / factor / 2), area.size() / factor);
    }
    const Lines lines = layoutLines(area.width());
    const double step = lineHeight();
    const double total = lines.texts.size() * step;
    double y = area.top();
    // Two lines of 17 in a height of 50 start 8 down. When the lines are higher than the area the
    // offset turns negative, and centred text runs over equally at top and bottom.
    if (m_alignment & Qt::AlignVCenter)
        y += (area.height() - total) / 2;
    else if (m_alignment & Qt::AlignBottom)
        y += area.height() - total;
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : lines.texts) {
        // Each line is centred in its own step, which splits extra line spacing evenly above and
        // below the glyphs.
        painter.drawText(QRectF(area.left(), y, area.width(), step), horizontal | Qt::AlignVCenter, line);
        y += step;
    }
}

} // namespace ui
