#include "infrastructure/rest_api/dto/tags/tags_extensions.h"

namespace dto {

Json TagsExtensions::toMap(const foundation::OrderedSet<Tag>& tags)
{
    Json strings = Json::array();
    for (const Tag& tag : tags)
        strings.push_back(tag.toTagString().toStdString());
    return Json { { "tags", strings } };
}

QString TagsExtensions::toJsonString(const foundation::OrderedSet<Tag>& tags)
{
    return QString::fromStdString(toMap(tags).dump());
}

QList<QString> TagMapExtensions::toList(const foundation::OrderedMap<QString, Tag>& tags)
{
    QList<QString> strings;
    for (const auto& [key, tag] : tags)
        strings.append(tag.toTagString());
    return strings;
}

} // namespace dto
