/*
 * Converts between tag collections, plain tag strings and the JSON body that carries them.
 * toJsonString() relies on toMap(), which relies on toMapOfStrings(), so the shape of the body is
 * set in one place.
 */
#include "infrastructure/rest_api/dto/tags/tags_extensions.h"

namespace dto {

Json TagsExtensions::toMap(const foundation::OrderedSet<Tag>& tags)
{
    QList<QString> strings;
    for (const Tag& tag : tags)
        strings.append(tag.toTagString());
    return toMapOfStrings(strings);
}

Json TagsExtensions::toMapOfStrings(const QList<QString>& tagStrings)
{
    Json strings = Json::array();
    for (const QString& tag : tagStrings)
        strings.push_back(tag.toStdString());
    return Json { { "tags", strings } };
}

QString TagsExtensions::toJsonString(const foundation::OrderedSet<Tag>& tags)
{
    return QString::fromStdString(toMap(tags).dump());
}

foundation::OrderedSet<Tag> TagsExtensions::fromTagStrings(const QList<QString>& tagStrings)
{
    foundation::OrderedSet<Tag> tags;
    // A string that does not parse becomes a key with empty separator and value, so toTagString()
    // yields exactly that string again.
    for (const QString& text : tagStrings)
        tags.insert(Tag::parseTag(text).value_or(Tag { .key = text }));
    return tags;
}

QList<QString> TagMapExtensions::toList(const foundation::OrderedMap<QString, Tag>& tags)
{
    QList<QString> strings;
    for (const auto& [key, tag] : tags)
        strings.append(tag.toTagString());
    return strings;
}

} // namespace dto
