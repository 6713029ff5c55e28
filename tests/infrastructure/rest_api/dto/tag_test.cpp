/*
 * Checks tags, which are single strings made of a key, a separator and a value, and the lists and
 * maps built from them. Parsing splits a string and remembers which separator it used, so that
 * writing can restore the string exactly. Map building, replacing a tag in a list and a group's
 * colour are then tested on whole lists, where repeated keys and strings that are no tag need
 * defined handling.
 */
#include "infrastructure/rest_api/dto/groups/group_information.h"
#include "infrastructure/rest_api/dto/tags/tag.h"
#include "infrastructure/rest_api/dto/tags/tags_extensions.h"

#include <gtest/gtest.h>

namespace {

// Converts through UTF-8 so that literals with umlauts and the like arrive intact.
QList<QString> strings(std::initializer_list<const char*> texts)
{
    QList<QString> list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

TEST(Tags, ParseAndWriteBack)
{
    struct Row
    {
        const char* text;
        const char* key; // nullptr: no tag
        const char* value;
        const char* separator;
    };
    // The separator that occurs first splits the string and the rest belongs to the value, so
    // "mode=on: off" splits at the equals sign and "note: a=b" at the colon. A colon counts only
    // with a blank after it, which is why "a:b" is no tag. Nothing is trimmed, and the key may be
    // empty.
    const Row rows[] = {
        { "color: 3", "color", "3", ": " },
        { "icon=defaultIcon", "icon", "defaultIcon", "=" },
        { "UserDescription=", "UserDescription", "", "=" },
        { "note: a=b", "note", "a=b", ": " },
        { "mode=on: off", "mode", "on: off", "=" },
        { "key=value=more", "key", "value=more", "=" },
        { "=x", "", "x", "=" },
        { "a = b", "a ", " b", "=" },
        { "Lichtfarbe: wärmer", "Lichtfarbe", "wärmer", ": " },
        { "a:b", nullptr, nullptr, nullptr },
        { "plain", nullptr, nullptr, nullptr },
        { "", nullptr, nullptr, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto tag = dto::Tag::parseTag(QString::fromUtf8(row.text));
        if (!row.key) {
            EXPECT_EQ(tag, std::nullopt);
            continue;
        }
        // Stops this test before the optional is dereferenced below, which would be undefined if
        // parsing had returned nothing.
        ASSERT_TRUE(tag.has_value());
        EXPECT_EQ(tag->key, QString::fromUtf8(row.key));
        EXPECT_EQ(tag->value, QString::fromUtf8(row.value));
        EXPECT_EQ(tag->separator, QString::fromUtf8(row.separator));
        // Restoring the exact input works only because the tag stores its separator.
        EXPECT_EQ(tag->toTagString(), QString::fromUtf8(row.text));
    }
}

TEST(Tags, RecordOperations)
{
    const dto::Tag colon = *dto::Tag::parseTag(u"k: v"_qs);
    const dto::Tag equals = *dto::Tag::parseTag(u"k=v"_qs);
    EXPECT_NE(colon, equals) << "the separator takes part in equality";
    // The odd ending is the label, then the two-character separator of colon and blank, then the
    // bracket.
    EXPECT_EQ(dto::toText(colon), QStringLiteral("Tag(key: k, value: v, separator: : )"));
    EXPECT_EQ(dto::toJson(equals).dump(), R"({"key":"k","value":"v","separator":"="})");

    EXPECT_EQ(dto::Tag::color(5).toTagString(), u"color: 5"_qs);
    EXPECT_EQ(dto::Tag::color(-1).toTagString(), u"color: -1"_qs);

    struct IntRow
    {
        const char* value;
        std::optional<qint64> expected;
    };
    // The whole value must be a decimal integer that fits 64 bits. Leading zeros don't mean octal,
    // so 007 is 7, and the twenty-digit value overflows and gives nothing instead of a clipped
    // number.
    const IntRow ints[]
        = { { "3", 3 }, { "-1", -1 }, { "007", 7 }, { "abc", std::nullopt }, { "", std::nullopt },
              { "3.5", std::nullopt }, { "0x10", std::nullopt }, { "99999999999999999999", std::nullopt } };
    for (const IntRow& row : ints) {
        const dto::Tag tag { .key = u"k"_qs, .value = QString::fromUtf8(row.value), .separator = u"="_qs };
        EXPECT_EQ(tag.intValue(), row.expected) << row.value;
    }
}

TEST(Tags, MapsListsAndBodies)
{
    // The string x is no tag and is dropped. The second color replaces the value of the first but
    // keeps its place, so color still comes before icon.
    const auto map = dto::Tag::getMap(strings({ "color: 1", "x", "color: 2", "icon=x" }));
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.keys(), (std::vector<QString> { u"color"_qs, u"icon"_qs }));
    EXPECT_EQ(map.at(u"color"_qs).value, u"2"_qs);
    EXPECT_EQ(dto::TagMapExtensions::toList(map), strings({ "color: 2", "icon=x" }));
    EXPECT_EQ(dto::Tag::getMap(strings({ "a=1", "a=1" })).size(), 1u);

    EXPECT_EQ(dto::TagsExtensions::toMap({}).dump(), R"({"tags":[]})");
    // The set holds equal tags once, so two identical colours give one entry in the body.
    const foundation::OrderedSet<dto::Tag> twice { dto::Tag::color(3), dto::Tag::color(3) };
    EXPECT_EQ(dto::TagsExtensions::toJsonString(twice), uR"({"tags":["color: 3"]})"_qs);
}

TEST(Tags, RewritingOneTagKeepsTheOthers)
{
    struct Row
    {
        const char* name;
        QList<QString> before;
        dto::Tag tag;
        QList<QString> after;
    };
    const dto::Tag red = dto::Tag::color(16711680);
    // Folding affects the whole list, not just the key being written. In the last row icon is set,
    // yet a=2 also moves into the place of a=1, and both later duplicates vanish.
    const Row rows[] = {
        { "empty list", {}, red, strings({ "color: 16711680" }) },
        { "replaced in place", strings({ "a=1", "color: 3", "b=2" }), red,
            strings({ "a=1", "color: 16711680", "b=2" }) },
        { "added at the end", strings({ "a=1" }), red, strings({ "a=1", "color: 16711680" }) },
        { "strings that are no tag keep their place", strings({ "plain", "color=abc", "a:b" }), red,
            strings({ "plain", "color: 16711680", "a:b" }) },
        { "later duplicates of a key fold into its first place",
            strings({ "a=1", "icon=x", "a=2", "icon=y" }), dto::Tag { u"icon"_qs, u"lamp"_qs, u"="_qs },
            strings({ "a=2", "icon=lamp" }) },
    };
    for (const Row& row : rows)
        EXPECT_EQ(dto::Tag::withTag(row.before, row.tag), row.after) << row.name;
}

TEST(Tags, GroupColour)
{
    struct Row
    {
        QList<QString> tags;
        qint64 colour;
    };
    // The last colour tag wins and either separator is accepted. With no colour tag, or one whose
    // value isn't an integer, the result is -1.
    const Row rows[] = {
        { strings({ "color: 3", "x" }), 3 },
        { strings({ "color=abc" }), -1 },
        { {}, -1 },
        { strings({ "color: 1", "color: 2" }), 2 },
        { strings({ "color=7" }), 7 },
    };
    for (const Row& row : rows) {
        dto::GroupInformation group;
        group.tagList = row.tags;
        EXPECT_EQ(group.color(), row.colour) << row.tags.join(u'|');
    }
}

} // namespace
