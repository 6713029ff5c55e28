/*
 * Splits tag strings into key, separator and value, and edits a tag list without losing the
 * strings that are no tags. parseTag() does the splitting, getMap() indexes its results by key,
 * and withTag() uses both to rebuild the list. The separator is stored in each tag, so
 * toTagString() gives back the text that was parsed.
 */
#include "infrastructure/rest_api/dto/tags/tag.h"

#include <QRegularExpression>

#include <algorithm>

namespace dto {

namespace {

const QString equalsSign = QStringLiteral("=");
const QString colonBlank = QStringLiteral(": ");

// The separator that comes first; ": " when the text holds neither.
QString findSeparator(const QString& text)
{
    const qsizetype equals = text.indexOf(equalsSign);
    const qsizetype colon = text.indexOf(colonBlank);
    if (equals < 0)
        return colonBlank;
    // In "a=b: c" the "=" at 1 comes before the ": " at 3, so the key is "a" and the value "b: c".
    if (colon < 0 || equals < colon)
        return equalsSign;
    return colonBlank;
}

} // namespace

std::optional<Tag> Tag::parseTag(const QString& text)
{
    const QString separator = findSeparator(text);
    const qsizetype at = text.indexOf(separator);
    // True only when the text holds neither separator, since findSeparator() otherwise returns one
    // that occurs.
    if (at < 0)
        return std::nullopt;
    return Tag { .key = text.left(at), .value = text.mid(at + separator.size()), .separator = separator };
}

foundation::OrderedMap<QString, Tag> Tag::getMap(const QList<QString>& tagStrings)
{
    foundation::OrderedMap<QString, Tag> tags;
    for (const QString& text : tagStrings) {
        if (auto tag = parseTag(text))
            tags.insert(tag->key, *tag);
    }
    return tags;
}

QList<QString> Tag::withTag(const QList<QString>& tagStrings, const Tag& tag)
{
    // Each entry is a tag key or, for a string that is no tag, the string itself.
    QList<std::pair<std::optional<QString>, QString>> entries;
    foundation::OrderedMap<QString, Tag> tags = getMap(tagStrings);
    // Replaces the value parsed from the list, so every place that refers to this key below writes
    // the new tag.
    tags.insert(tag.key, tag);
    for (const QString& text : tagStrings) {
        const auto parsed = parseTag(text);
        if (!parsed) {
            entries.append({ std::nullopt, text });
            continue;
        }
        // Duplicates of every key collapse, not just those of the new tag: "icon=a", "icon=b"
        // become "icon=b" at the first place. Entries without a key never match here.
        const bool seen
            = std::ranges::any_of(entries, [&](const auto& entry) { return entry.first == parsed->key; });
        if (!seen)
            entries.append({ parsed->key, QString() });
    }
    if (!std::ranges::any_of(entries, [&](const auto& entry) { return entry.first == tag.key; }))
        entries.append({ tag.key, QString() });

    QList<QString> result;
    // With color(3), the list "color: 1", "x", "color: 2" becomes "color: 3", "x".
    for (const auto& [key, text] : entries)
        result.append(key ? tags.at(*key).toTagString() : text);
    return result;
}

Tag Tag::color(qint64 colour)
{
    return Tag { .key = QStringLiteral("color"), .value = QString::number(colour), .separator = colonBlank };
}

std::optional<qint64> Tag::intValue() const
{
    // Plain decimal with an optional minus sign, as the system writes it; nothing else.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
    // Needed because toLongLong() alone would also accept forms such as "+5".
    if (!decimal.match(value).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Digits beyond the 64-bit range, such as "9223372036854775808", pass the pattern but fail the
    // conversion and give no value.
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace dto
