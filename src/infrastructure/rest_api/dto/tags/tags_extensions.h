#pragma once

#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"
#include "infrastructure/rest_api/dto/record/json.h"
#include "infrastructure/rest_api/dto/tags/tag.h"

#include <QList>
#include <QString>

namespace dto {

// The body that writes an object's tags: {"tags": [tag strings]}.
class TagsExtensions
{
public:
    static Json toMap(const foundation::OrderedSet<Tag>& tags);
    // Strings that are no tag are written as they are, so foreign data survives a write.
    static Json toMapOfStrings(const QList<QString>& tagStrings);
    static QString toJsonString(const foundation::OrderedSet<Tag>& tags);
    // Each string as it is written back: its tag where it parses, else a tag that writes the string
    // unchanged, so that foreign entries survive a write of the whole list.
    static foundation::OrderedSet<Tag> fromTagStrings(const QList<QString>& tagStrings);
};

class TagMapExtensions
{
public:
    static QList<QString> toList(const foundation::OrderedMap<QString, Tag>& tags);
};

} // namespace dto
