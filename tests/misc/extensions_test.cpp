#include "misc/geometric_extensions.h"
#include "misc/json_map_extensions.h"
#include "misc/list_extensions.h"
#include "misc/object_extensions.h"
#include "misc/string_extensions.h"
#include "misc/time_of_day_extension.h"
#include "misc/unique_extension.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace foundation;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

// --- geometry ---

TEST(GeometricExtensionsTest, BoundingRectSpansThePointsAndSkipsCoordinatesThatAreNoNumber)
{
    struct Row
    {
        const char* what;
        std::vector<QPointF> points;
        QRectF expected;
    };
    const std::vector<Row> rows {
        { "empty", {}, QRectF() },
        { "single point", { { 3, -2 } }, QRectF(3, -2, 0, 0) },
        { "spread", { { 1, 5 }, { -2, 7 }, { 4, 6 } }, QRectF(QPointF(-2, 5), QPointF(4, 7)) },
        { "x not a number", { { notANumber, 1 }, { 2, 3 } }, QRectF(QPointF(2, 1), QPointF(2, 3)) },
        { "not a number first and last",
            { { notANumber, notANumber }, { 1, 1 }, { 2, 2 }, { notANumber, 0 } },
            QRectF(QPointF(1, 0), QPointF(2, 2)) },
        { "only not a number", { { notANumber, notANumber } }, QRectF() },
    };
    for (const auto& row : rows)
        EXPECT_EQ(toBoundingRect(row.points), row.expected) << row.what;
}

TEST(GeometricExtensionsTest, RotateByRightAngleTurnsAboutTheCenter)
{
    struct Row
    {
        QPointF offset;
        int quarterTurns;
        QPointF center;
        bool isFlipped;
        QPointF expected;
    };
    const std::vector<Row> rows {
        { { 1, 0 }, 1, {}, false, { 0, -1 } },
        { { 1, 0 }, 2, {}, false, { -1, 0 } },
        { { 1, 0 }, 3, {}, false, { 0, 1 } },
        { { 1, 0 }, 4, {}, false, { 1, 0 } },
        { { 1, 0 }, 0, {}, false, { 1, 0 } },
        { { 1, 0 }, -1, {}, false, { 1, 0 } },
        { { 1, 0 }, 1, {}, true, { 0, 1 } },
        { { 1, 0 }, 3, {}, true, { 0, -1 } },
        { { 1, 0 }, 2, {}, true, { -1, 0 } },
        { { 3, 2 }, 1, { 1, 1 }, false, { 2, -1 } },
        { { 3, 2 }, 2, { 1, 1 }, false, { -1, 0 } },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rotateByRightAngle(row.offset, row.quarterTurns, row.center, row.isFlipped), row.expected)
            << row.quarterTurns << " turns, flipped " << row.isFlipped;
    }
    EXPECT_EQ(subtract(QSizeF(5, 3), QSizeF(1, 4)), QSizeF(4, -1));
}

// --- lists and objects ---

TEST(ListExtensionsTest, MoveTakesTheElementOutAndPutsItAtTheTargetOfTheShortenedList)
{
    const QStringList abc { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
    struct Row
    {
        qsizetype from;
        qsizetype to;
        QString expected;
    };
    for (const auto& row :
        std::vector<Row> { { 0, 2, QStringLiteral("bca") }, { 2, 0, QStringLiteral("cab") },
            { 1, 1, QStringLiteral("abc") }, { 0, 1, QStringLiteral("bac") } }) {
        auto list = abc;
        move(list, row.from, row.to);
        EXPECT_EQ(list.join(QString()), row.expected) << row.from << " -> " << row.to;
    }
    auto list = abc;
    EXPECT_THROW(move(list, 0, 3), std::out_of_range);
    EXPECT_THROW(move(list, -1, 0), std::out_of_range);
    EXPECT_EQ(list, abc);
}

TEST(ListExtensionsTest, UniqueKeepsTheFirstOfEachKeyInOrder)
{
    QList<int> numbers { 3, 1, 3, 2, 1 };
    const auto copy = unique(numbers, std::identity {}, false);
    EXPECT_EQ(copy, QList<int>({ 3, 1, 2 }));
    EXPECT_EQ(numbers, QList<int>({ 3, 1, 3, 2, 1 }));

    const auto parity = [](int value) { return value % 2; };
    EXPECT_EQ(unique(numbers, parity), QList<int>({ 3, 2 }));
    EXPECT_EQ(numbers, QList<int>({ 3, 2 }));

    QStringList names { QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c") };
    unique(names, [](const QString&) { return 0; });
    EXPECT_EQ(names, QStringList({ QStringLiteral("b") }));
}

TEST(ObjectExtensionsTest, ToSetOfAnOptional)
{
    EXPECT_TRUE(toSet(std::optional<int>()).isEmpty());
    EXPECT_EQ(toSet(std::optional(4)), OrderedSet<int>({ 4 }));
}

// --- texts and JSON ---

TEST(StringExtensionsTest, ToJsonDecodesObjectsOnlyAndKeepsKeyOrder)
{
    EXPECT_TRUE(toJson(QStringLiteral("{}")).empty());
    const auto json = toJson(QStringLiteral(R"({"z": 1, "a": {"b": true}})"));
    EXPECT_EQ(json.dump(), R"({"z":1,"a":{"b":true}})");

    for (const auto* text : { "[1]", "5", "\"text\"", "null" })
        EXPECT_THROW(toJson(QString::fromUtf8(text)), nlohmann::json::type_error) << text;
    for (const auto* text : { "", "{", "{'a': 1}", "{\"a\": 1} x" })
        EXPECT_THROW(toJson(QString::fromUtf8(text)), nlohmann::json::parse_error) << text;
}

TEST(StringExtensionsTest, ContainsIgnoreCaseComparesLowerCasedTexts)
{
    EXPECT_TRUE(containsIgnoreCase(QStringLiteral("Meeting Room"), QStringLiteral("room")));
    EXPECT_TRUE(containsIgnoreCase(QStringLiteral("ÄRGER"), QStringLiteral("ärg")));
    EXPECT_TRUE(containsIgnoreCase(QStringLiteral("abc"), QString()));
    EXPECT_FALSE(containsIgnoreCase(QStringLiteral("Room"), QStringLiteral("rooms")));
}

TEST(JsonMapExtensionsTest, GetStringAndGetBoolDemandThePresentValueOfTheirType)
{
    const auto map = nlohmann::ordered_json::parse(R"({"hostname": "quorvane-1", "motionDetected": false,
        "number": 1, "nothing": null})");
    EXPECT_EQ(getString(map, "hostname"), QStringLiteral("quorvane-1"));
    EXPECT_FALSE(getBool(map, "motionDetected"));

    for (const auto* key : { "missing", "number", "nothing", "motionDetected" })
        EXPECT_THROW(getString(map, key), nlohmann::json::type_error) << key;
    for (const auto* key : { "missing", "number", "nothing", "hostname" })
        EXPECT_THROW(getBool(map, key), nlohmann::json::type_error) << key;
    EXPECT_THROW(getString(nlohmann::ordered_json::array(), "hostname"), nlohmann::json::type_error);
}

// --- time of day ---

TEST(TimeOfDayExtensionTest, IsAfterAndIsBeforeAreStrictAndIgnoreSeconds)
{
    struct Row
    {
        QTime time;
        int hour;
        int minute;
        bool after;
        bool before;
    };
    const std::vector<Row> rows {
        { QTime(8, 30), 8, 30, false, false },
        { QTime(8, 30, 59), 8, 30, false, false },
        { QTime(8, 31), 8, 30, true, false },
        { QTime(9, 0), 8, 59, true, false },
        { QTime(8, 29), 8, 30, false, true },
        { QTime(7, 59), 8, 0, false, true },
    };
    for (const auto& row : rows) {
        const QString label = row.time.toString();
        EXPECT_EQ(isAfter(row.time, row.hour, row.minute), row.after) << label;
        EXPECT_EQ(isBefore(row.time, row.hour, row.minute), row.before) << label;
    }
}
