#pragma once

#include "foundation/containers/ordered_map.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// One of the system's own entries in the free "tags" list of a group, scene or sensor: a key, a
// separator ("=" or ": ") and a value written one after the other, e.g. "color: 3" or "icon=lamp".
// Tags travel as those strings; the record's writer exists for logs and tests only.
struct Tag
{
    QString key {};
    QString value {};
    QString separator {};

    static std::optional<Tag> parseTag(const QString& text);
    // The tags of the strings that parse, by key; a key keeps its first place and its last value.
    static foundation::OrderedMap<QString, Tag> getMap(const QList<QString>& tagStrings);
    // The tag strings with `tag` put under its key: in the key's first place (its later duplicates
    // dropped), or at the end. Strings that are no tag keep their place, so foreign data survives.
    static QList<QString> withTag(const QList<QString>& tagStrings, const Tag& tag);
    static Tag color(qint64 colour);

    QString toTagString() const { return key + separator + value; }
    std::optional<qint64> intValue() const;

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "Tag";
    static auto fields()
    {
        return std::tuple {
            required("key", &Tag::key),
            required("value", &Tag::value),
            required("separator", &Tag::separator),
        };
    }
};

} // namespace dto
