/*
 * Checks the value record of task modules: reading and writing its variants, comparing them, and
 * turning the raw value into an integer. The raw value is kept as the JSON it came in, so text,
 * reals and even objects survive a round trip, and interpretation waits until an integer is asked
 * for. That last step is tested together with its log output, which is captured through the shared
 * logger and checked row by row.
 */
#include "golden.h"

#include "infrastructure/rest_api/dto/task_modules/value.h"
#include "misc/logger.h"

#include <gtest/gtest.h>

#include <QStringList>

using test::Failure;

namespace {

// Compared with the logged line as a whole, so the spelling here has to match the logged text
// exactly. This one belongs to text that does not parse as an integer, the next to other JSON
// kinds and to numbers outside the 64-bit range.
constexpr const char* notANumber = "Parsing Taskmodule Value: String for value is not a number, please check";
constexpr const char* wrongType
    = "Parsing Taskmodule Value: Typ error, value is not of typ string, double or int. Please check";

dto::Value readValue(const char* json)
{
    return dto::fromJson<dto::Value>(dto::Json::parse(json));
}

TEST(TaskModuleValue, ReadAndWriteBack)
{
    // runtimeType selects the variant by exact spelling. "MinMax" is therefore plain: its minimum
    // of 3 is dropped, but the tag is written back as it came. A null value or tag counts as
    // absent, giving -1 and "default".
    const test::Golden rows[] = {
        { "plain integer", R"({"value":42})", "Value(rawValue: 42)",
            R"({"value":42,"runtimeType":"default"})" },
        { "empty object", "{}", "Value(rawValue: -1)", R"({"value":-1,"runtimeType":"default"})" },
        { "null value", R"({"value":null,"runtimeType":null})", "Value(rawValue: -1)",
            R"({"value":-1,"runtimeType":"default"})" },
        { "min-max with a text value kept as text", R"({"value":"17","runtimeType":"minMax"})",
            "Value.minMax(rawValue: 17, minimum: -1, maximum: -1)",
            R"({"value":"17","minimum":-1,"maximum":-1,"runtimeType":"minMax"})" },
        { "min-max-active gets its defaults", R"({"runtimeType":"minMaxActive","value":5})",
            "Value.minMaxActive(rawValue: 5, minimum: -1, maximum: -1, active: false)",
            R"({"value":5,"minimum":-1,"maximum":-1,"active":false,"runtimeType":"minMaxActive"})" },
        { "real stays real", R"({"maximum":1000,"minimum":0,"value":12.5,"runtimeType":"minMax"})",
            "Value.minMax(rawValue: 12.5, minimum: 0, maximum: 1000)",
            R"({"value":12.5,"minimum":0,"maximum":1000,"runtimeType":"minMax"})" },
        { "other letter case is plain, tag written back", R"({"value":1,"runtimeType":"MinMax","minimum":3})",
            "Value(rawValue: 1)", R"({"value":1,"runtimeType":"MinMax"})" },
        { "object value kept", R"({"value":{"a":[1,true]}})", "Value(rawValue: {a: [1, true]})",
            R"({"value":{"a":[1,true]},"runtimeType":"default"})" },
    };
    test::expectGoldens<dto::Value>(rows);

    // Bounds are stricter than the value itself: a minimum of 0.5 is refused, while a raw value of
    // 12.5 is accepted in the rows above.
    const test::FailureRow failures[] = {
        { "runtime type that is no text", R"({"value":1,"runtimeType":7})", Failure::type,
            "Value.runtimeType: expected a text, found an integer" },
        { "real minimum", R"({"runtimeType":"minMax","minimum":0.5})", Failure::type,
            "Value.minimum: expected an integer, found a real number" },
        { "text active", R"({"runtimeType":"minMaxActive","active":"yes"})", Failure::type,
            "Value.active: expected a bool, found a text" },
        { "not an object", "[]", Failure::type, "Value: expected an object, found an array" },
    };
    test::expectFailures<dto::Value>(failures);
}

TEST(TaskModuleValue, EqualityComparesTheRawValueDeeply)
{
    // Numbers compare by amount, not by JSON kind, so the hash on the next line has to agree for 5
    // and 5.0 too.
    EXPECT_EQ(readValue(R"({"value":5})"), readValue(R"({"value":5.0})"));
    EXPECT_EQ(qHash(readValue(R"({"value":5})")), qHash(readValue(R"({"value":5.0})")));
    // Text and number stay different here although both would convert to the integer 5.
    EXPECT_NE(readValue(R"({"value":5})"), readValue(R"({"value":"5"})"));
    EXPECT_EQ(readValue(R"({"value":1,"runtimeType":"xyz"})"), readValue(R"({"value":1})"));
    // Bounds and raw value are the same in both records; the variant alone makes them differ.
    EXPECT_NE(readValue(R"({"value":1,"runtimeType":"minMax"})"),
        readValue(R"({"value":1,"runtimeType":"minMaxActive"})"));
}

struct Conversion
{
    // JSON source, not the bare value: a text carries its own quotes, which is how "17" and 17
    // become separate cases.
    const char* rawValue;
    std::optional<qint64> value;
    const char* logLine; // nullptr: nothing logged
};

// A value that cannot be read as an integer gives nothing (never -1, which a caller would clamp to a
// brightness), and says why in the communication section.
TEST(TaskModuleValue, IntegerConversion)
{
    // Text may have surrounding spaces, a sign and a 0x prefix, so "-0x10" is -16, but a leading
    // zero does not mean octal: "010" is 10. Fractions are refused in text yet rounded in numbers,
    // halves away from zero: 12.5 gives 13, -12.5 gives -13 and 2.5 gives 3. The 64-bit limits are
    // accepted exactly, and one above the maximum is refused.
    const Conversion rows[] = {
        { "42", 42, nullptr },
        { "-1", -1, nullptr },
        { R"("17")", 17, nullptr },
        { R"(" -17 ")", -17, nullptr },
        { R"("+8")", 8, nullptr },
        { R"("0x1F")", 31, nullptr },
        { R"("-0x10")", -16, nullptr },
        { R"("010")", 10, nullptr },
        { R"("9223372036854775807")", 9223372036854775807LL, nullptr },
        { R"("-9223372036854775808")", std::numeric_limits<qint64>::min(), nullptr },
        { R"("9223372036854775808")", std::nullopt, notANumber },
        { R"("abc")", std::nullopt, notANumber },
        { R"("12.5")", std::nullopt, notANumber },
        { R"("")", std::nullopt, notANumber },
        { R"("0x")", std::nullopt, notANumber },
        { R"("1 2")", std::nullopt, notANumber },
        { "12.5", 13, nullptr },
        { "-12.5", -13, nullptr },
        { "12.4", 12, nullptr },
        { "2.5", 3, nullptr },
        { "1e300", std::nullopt, wrongType },
        { "18446744073709551615", std::nullopt, wrongType },
        { "true", std::nullopt, wrongType },
        { "[1]", std::nullopt, wrongType },
        { R"({"a":1})", std::nullopt, wrongType },
    };
    QStringList lines;
    auto& logger = foundation::ZaVorovo::instance();
    // The sink holds a reference to the local list, so it must be removed before this function
    // ends.
    logger.setSink([&lines](const QString& line) { lines << line; });
    logger.setSectionActive(QStringLiteral("communication"), true);
    for (const Conversion& row : rows) {
        // Without this a line logged by an earlier row would count against the next one.
        lines.clear();
        const dto::MinMaxValue value { .rawValue = dto::Json::parse(row.rawValue) };
        EXPECT_EQ(value.value(), row.value) << row.rawValue;
        // Rows without a log line expect an empty list, so a successful conversion must also be
        // silent.
        const QStringList expected
            = row.logLine ? QStringList { QString::fromLatin1(row.logLine) } : QStringList {};
        EXPECT_EQ(lines, expected) << row.rawValue;
    }
    // The logger is a shared instance and outlives this test. Dropping the sink keeps later
    // messages from being written into a destroyed list.
    logger.setSectionActive(QStringLiteral("communication"), false);
    logger.setSink({});

    EXPECT_EQ(dto::valueOf(readValue(R"({"value":"3","runtimeType":"minMaxActive"})")), 3);
    // Here -1 is the default raw value converted normally, not a sign of failure, which would be
    // an empty result.
    EXPECT_EQ(dto::valueOf(readValue("{}")), -1);
}

} // namespace
