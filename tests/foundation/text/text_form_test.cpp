#include "foundation/text/text_form.h"

#include <QList>

#include <gtest/gtest.h>

#include <limits>

using foundation::OrderedMap;
using foundation::OrderedSet;
using foundation::TextForm;
using foundation::textOf;

namespace sample {

enum class Colour { red, warmWhite };

QString toText(Colour colour)
{
    return colour == Colour::red ? QStringLiteral("Colour.red") : QStringLiteral("Colour.warmWhite");
}

struct Point
{
    double x = 0;
    double y = 0;
    QString toString() const
    {
        return TextForm(QStringLiteral("Point"))
            .field(QStringLiteral("x"), x)
            .field(QStringLiteral("y"), y)
            .toString();
    }
};

} // namespace sample

namespace {

struct Row
{
    const char* what;
    QString actual;
    QString expected;
};

void expectRows(const std::vector<Row>& rows)
{
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.what;
}

} // namespace

TEST(TextFormTest, DoublesReadBackExactlyAndAlwaysShowAFraction)
{
    expectRows({
        { "whole", textOf(2.0), QStringLiteral("2.0") },
        { "half", textOf(50.5), QStringLiteral("50.5") },
        { "shortest round trip", textOf(0.1), QStringLiteral("0.1") },
        { "sum with binary noise", textOf(0.1 + 0.2), QStringLiteral("0.30000000000000004") },
        { "large whole", textOf(123456789.0), QStringLiteral("123456789.0") },
        { "negative", textOf(-7.25), QStringLiteral("-7.25") },
        { "negative zero", textOf(-0.0), QStringLiteral("-0.0") },
        { "smallest plain", textOf(0.000001), QStringLiteral("0.000001") },
        { "tiny", textOf(1.5e-7), QStringLiteral("1.5e-7") },
        { "huge", textOf(1e21), QStringLiteral("1e+21") },
        { "just below huge", textOf(1e20), QStringLiteral("100000000000000000000.0") },
        { "not a number", textOf(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NaN") },
        { "infinite", textOf(-std::numeric_limits<double>::infinity()), QStringLiteral("-Infinity") },
    });
}

TEST(TextFormTest, ValuesShowAsStatesAndRecordsPrintThem)
{
    const std::optional<double> absent;
    const std::shared_ptr<sample::Point> noPoint;
    const std::variant<int, QString> variant = QStringLiteral("held");
    expectRows({
        { "integer", textOf(-3), QStringLiteral("-3") },
        { "bool", textOf(true) + textOf(false), QStringLiteral("truefalse") },
        { "text as it is", textOf(QStringLiteral("Room 1, [a]")), QStringLiteral("Room 1, [a]") },
        { "absent", textOf(absent), QStringLiteral("null") },
        { "present", textOf(std::optional(2.0)), QStringLiteral("2.0") },
        { "null pointer", textOf(noPoint), QStringLiteral("null") },
        { "enumeration", textOf(sample::Colour::warmWhite), QStringLiteral("Colour.warmWhite") },
        { "variant", textOf(variant), QStringLiteral("held") },
        { "list", textOf(QList<int> { 1, 2 }), QStringLiteral("[1, 2]") },
        { "empty list", textOf(QList<QString> {}), QStringLiteral("[]") },
        { "set in insertion order", textOf(OrderedSet<QString> { QStringLiteral("b"), QStringLiteral("a") }),
            QStringLiteral("{b, a}") },
        { "map",
            textOf(OrderedMap<QString, double> { { QStringLiteral("k"), 1 }, { QStringLiteral("j"), 0.5 } }),
            QStringLiteral("{k: 1.0, j: 0.5}") },
        { "nested", textOf(std::vector<sample::Point> { { 1, 2.5 } }),
            QStringLiteral("[Point(x: 1.0, y: 2.5)]") },
    });
}

TEST(TextFormTest, RecordsAndUnionVariantsListTheirFieldsInOrder)
{
    expectRows({
        { "variant with fields",
            TextForm(QStringLiteral("GroupState.loaded"))
                .field(QStringLiteral("colour"), sample::Colour::red)
                .field(QStringLiteral("points"), QList<sample::Point> { { 0, 1 } })
                .field(QStringLiteral("name"), std::optional<QString>())
                .toString(),
            QStringLiteral(
                "GroupState.loaded(colour: Colour.red, points: [Point(x: 0.0, y: 1.0)], name: null)") },
        { "variant without fields", TextForm(QStringLiteral("GroupState.initial")).toString(),
            QStringLiteral("GroupState.initial()") },
        { "curly brackets",
            TextForm(QStringLiteral("GroupDetailsRouteArgs"), TextForm::Brackets::curly)
                .field(QStringLiteral("key"), std::optional<QString>())
                .toString(),
            QStringLiteral("GroupDetailsRouteArgs{key: null}") },
    });
}
