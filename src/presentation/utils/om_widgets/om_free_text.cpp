#include "presentation/utils/om_widgets/om_free_text.h"

namespace ui {

namespace {
constexpr qsizetype lineLength = 22;

// The length of a word list written as "[a, b]": the words, two characters per word, and the brackets.
qsizetype listTextLength(const QStringList& words)
{
    if (words.isEmpty())
        return 2;
    qsizetype length = 2 + 2 * (words.size() - 1);
    for (const QString& word : words)
        length += word.size();
    return length;
}
} // namespace

OmFreeText::OmFreeText(const QString& text, OmTextExtension style, QWidget* parent)
    : OmLabel(formatText(text), style, parent)
{
    setObjectName(QStringLiteral("OmFreeText"));
    setWordWrap(true);
    setMaxLines(2);
}

QString OmFreeText::formatText(const QString& text)
{
    if (text.size() < lineLength)
        return text;
    if (!text.contains(QLatin1Char(' ')))
        return text.left(lineLength - 1) + QStringLiteral("-\n") + text.mid(lineLength - 1);
    QStringList firstLine;
    QStringList remaining = text.split(QLatin1Char(' '));
    const QStringList words = remaining;
    for (const QString& word : words) {
        if (listTextLength(firstLine) + word.size() < lineLength) {
            firstLine << word;
            remaining.removeOne(word);
        }
    }
    return firstLine.join(QLatin1Char(' ')) + QLatin1Char('\n') + remaining.join(QLatin1Char(' '));
}

} // namespace ui
