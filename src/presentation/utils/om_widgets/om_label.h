#pragma once

#include "presentation/utils/styles/om_color.h"
#include "presentation/utils/styles/text_style.h"

#include <QFont>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

namespace ui {

class OmTheme;

// A plain-text label in one of the kit's named text styles, repainted from the current theme. It can
// wrap, stop after a number of lines with an ellipsis, or scale down to fit the space it gets. It wraps
// between words only: a word wider than the label is elided, never split over two lines.
class OmLabel : public QWidget
{
    Q_OBJECT
public:
    using ColorPick = std::function<QColor(const OmTheme&)>;
    using StylePick = std::function<TextStyle(const OmTheme&)>;

    OmLabel(const QString& text, OmTextExtension style, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setTextStyle(OmTextExtension style);
    void setStylePick(StylePick pick);
    void setColorPick(ColorPick pick);
    void setWordWrap(bool wrap);
    void setMaxLines(int lines);
    void setScaleDown(bool scaleDown);
    void setAlignment(Qt::Alignment alignment);
    void setSizeOverride(std::optional<double> size);

    TextStyle resolvedStyle() const;
    // True when the text does not fully show in the current size (cut, elided or shrunk).
    bool isTruncated() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wrap; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Lines
    {
        QStringList texts;
        bool elided = false;
    };
    // What the text measures in one font and line spacing: layouts run again and again for the same
    // widths, and breaking the text into lines is the dear part of them. The line height is kept too: asking
    // the font for its metrics looks the font up again on every layout and paint.
    struct Measures
    {
        QFont font;
        double spacing = 0;
        std::optional<double> lineHeight;
        std::optional<double> widestParagraph;
        std::optional<int> widestWord;
        std::map<double, Lines> lines;
    };
    Lines layoutLines(double width) const;
    Lines breakLines(double width) const;
    double lineHeight() const;
    int widestWord() const;
    QSizeF naturalSize() const;
    Measures& measures() const;
    void remeasure();

    QString m_text;
    StylePick m_stylePick;
    ColorPick m_colorPick;
    bool m_wrap = false;
    int m_maxLines = 0;
    bool m_scaleDown = false;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<double> m_sizeOverride;
    mutable std::optional<Measures> m_measures;
};

} // namespace ui
