/*
 * Feeds JSON text to the record engine and checks what comes out: the text form, the JSON written
 * back, or the exact failure kind and message. Tables of rows go through the shared golden
 * helpers, while hashing, secrecy and the decoder's tree are asserted directly. Inputs for records
 * are parsed by the JSON library itself, so the reader is tested apart from dto::decodeJson, which
 * has tests of its own. The expected strings depend on the field order and the tables in the
 * sample records, so a change there shows up here.
 */
#include "golden.h"
#include "sample_records.h"

#include "infrastructure/rest_api/dto/record/json_decoding.h"

#include <gtest/gtest.h>

using namespace dto::sample;
using test::Failure;

namespace {

// Malformed text throws the library's own parse error here, not dto::JsonFormatError, so tests of
// the format error for broken text must call dto::decodeJson instead.
dto::Json parseRecord(const char* text)
{
    return dto::Json::parse(text);
}

// Written keys follow the order in Sample::fields(), not the input: the full row starts with zzz
// and secretKey, yet its output starts with count, and the undeclared zzz is gone. Map entries are
// different, since max stays before min as it was read. An empty label is written as null, while
// an empty note leaves no key at all.
TEST(RecordEngine, ReadsTextFormsAndWritesBackByteForByte)
{
    // The columns are the row's name, the input, the expected text form and the expected JSON. A
    // real keeps its kind even when the input has none: 5 is read into level and comes back as
    // 5.0.
    const test::Golden rows[] = {
        { "minimal: defaults, empty optionals, integer given to a real", R"({"level":5})",
            "Sample(count: -1, level: 5.0, label: null, note: null, values: [], limits: {}, unit: Unit.lux, "
            "category: null, extra: null, key: ***)",
            R"({"count":-1,"level":5.0,"label":null,"values":[],"limits":{},"unit":"Lux","category":null,)"
            R"("extra":null,"secretKey":""})" },
        { "null reads like an absent key",
            R"({"count":null,"level":0.5,"label":null,"note":null,"values":null,"limits":null,"unit":null,)"
            R"("category":null,"extra":null,"secretKey":null})",
            "Sample(count: -1, level: 0.5, label: null, note: null, values: [], limits: {}, unit: Unit.lux, "
            "category: null, extra: null, key: ***)",
            R"({"count":-1,"level":0.5,"label":null,"values":[],"limits":{},"unit":"Lux","category":null,)"
            R"("extra":null,"secretKey":""})" },
        { "full, with undeclared keys, map order kept, numeric enum table",
            R"({"zzz":1,"secretKey":"s3cr3t","extra":{"b":[1,2.5,"x"],"a":null},"category":2,"unit":"Percent",)"
            R"("limits":{"max":9,"min":-3},"values":[3,1,2],"note":"n","label":"","level":-2.0,"count":7})",
            "Sample(count: 7, level: -2.0, label: , note: n, values: [3, 1, 2], limits: {max: 9, min: -3}, "
            "unit: Unit.percent, category: Category.basicSensor, extra: {b: [1, 2.5, x], a: null}, key: ***)",
            R"({"count":7,"level":-2.0,"label":"","note":"n","values":[3,1,2],"limits":{"max":9,"min":-3},)"
            R"("unit":"Percent","category":2,"extra":{"b":[1,2.5,"x"],"a":null},"secretKey":"s3cr3t"})" },
        { "reals keep a fraction in both forms", R"({"level":1e21})",
            "Sample(count: -1, level: 1e+21, label: null, note: null, values: [], limits: {}, unit: "
            "Unit.lux, "
            "category: null, extra: null, key: ***)",
            R"({"count":-1,"level":1e+21,"label":null,"values":[],"limits":{},"unit":"Lux","category":null,)"
            R"("extra":null,"secretKey":""})" },
    };
    test::expectGoldens<Sample>(rows);
}

// Type messages carry a path built from JSON keys and list positions, such as Sample.values[1] or
// Sample.limits.min. A null for a required field counts as absent and reports "found nothing",
// whereas a null list element reports "found null". Enum messages have no path; they quote the
// value and list what the table accepts.
TEST(RecordEngine, FailsWithTheKindAndMessageOfEachFault)
{
    // Rows aimed at other fields still give level a value, because it is the one required field of
    // Sample and its absence would be a second fault. The count 18446744073709551615 is 2^64 - 1,
    // which fits an unsigned 64-bit integer but not the signed qint64 of the field.
    const test::FailureRow rows[] = {
        { "required real absent", R"({})", Failure::type, "Sample.level: expected a number, found nothing" },
        { "required real null", R"({"level":null})", Failure::type,
            "Sample.level: expected a number, found nothing" },
        { "number in quotes", R"({"level":"5"})", Failure::type,
            "Sample.level: expected a number, found a text" },
        { "integer field given 5.0", R"({"level":1,"count":5.0})", Failure::type,
            "Sample.count: expected an integer, found a real number" },
        { "integer beyond 64 bits", R"({"level":1,"count":18446744073709551615})", Failure::type,
            "Sample.count: expected a 64-bit integer, found an integer" },
        { "text field given a number", R"({"level":1,"label":3})", Failure::type,
            "Sample.label: expected a text, found an integer" },
        { "null list element", R"({"level":1,"values":[1,null]})", Failure::type,
            "Sample.values[1]: expected an integer, found null" },
        { "list given an object", R"({"level":1,"values":{}})", Failure::type,
            "Sample.values: expected an array, found an object" },
        { "map value of the wrong type", R"({"level":1,"limits":{"min":"x"}})", Failure::type,
            "Sample.limits.min: expected an integer, found a text" },
        { "enum text in another letter case", R"({"level":1,"unit":"lux"})", Failure::enumArgument,
            "`lux` is not one of the supported values: Lux, Percent" },
        { "enum of a text table given a number", R"({"level":1,"unit":1})", Failure::enumArgument,
            "`1` is not one of the supported values: Lux, Percent" },
        { "enum of an integer table given a text", R"({"level":1,"category":"1"})", Failure::enumArgument,
            "`1` is not one of the supported values: 0, 1, 2" },
        { "enum value outside the table", R"({"level":1,"category":3})", Failure::enumArgument,
            "`3` is not one of the supported values: 0, 1, 2" },
        { "not an object", R"([])", Failure::type, "Sample: expected an object, found an array" },
    };
    test::expectFailures<Sample>(rows);

    // Sample.unit has a default and so accepts a missing key; a required enum needs its own
    // record. Absence is reported as an enum failure that lists the accepted values, not as the
    // type failure a required number gives.
    const test::FailureRow strictRows[] = {
        { "required enum absent", R"({})", Failure::enumArgument,
            "A value must be provided. Supported values: Lux, Percent" },
        { "required enum null", R"({"unit":null})", Failure::enumArgument,
            "A value must be provided. Supported values: Lux, Percent" },
    };
    test::expectFailures<StrictUnit>(strictRows);

    // The path starts at the outermost record and adds the list position, so the second element's
    // bad level is Holder.samples[1].level and not Sample.level.
    const test::FailureRow nestedRows[] = {
        { "the path names the element", R"({"samples":[{"level":1},{"level":true}]})", Failure::type,
            "Holder.samples[1].level: expected a number, found a bool" },
        { "a null record element", R"({"samples":[null]})", Failure::type,
            "Holder.samples[0]: expected an object, found null" },
    };
    test::expectFailures<Holder>(nestedRows);
}

// Secrecy covers the text form and error messages, not the JSON: the key must still be written
// there, or reading and writing back would lose it.
TEST(RecordEngine, SecretsStayOutOfTextFormsAndMessages)
{
    // Designated initializers have to follow the declaration order of the members; those left out
    // keep the defaults given in the struct.
    const Sample sample { .level = 1.0, .key = QStringLiteral("hunter2") };
    EXPECT_FALSE(dto::toText(sample).contains(u"hunter2"));
    EXPECT_EQ(dto::toJson(sample)["secretKey"], "hunter2");

    try {
        // The text breaks off after the secret has already been scanned, so a message that quoted
        // the input around the error would reveal it.
        dto::decodeJson(R"({"secretKey":"hunter2", "level": )");
        // Reached only when nothing was thrown. Without it, a decoder that accepted the text would
        // let the test pass.
        ADD_FAILURE() << "decoded";
    } catch (const dto::JsonFormatError& error) {
        EXPECT_EQ(std::string(error.what()).find("hunter2"), std::string::npos) << error.what();
    }
}

TEST(RecordEngine, WritesOnlyWhatTheRulesSay)
{
    // Both optionals are empty, so the difference in the output comes solely from whenSet() on
    // note.
    const Sample sample { .level = 2.0, .label = std::nullopt, .note = std::nullopt };
    const dto::Json written = dto::toJson(sample);
    EXPECT_TRUE(written.contains("label")) << "always: written as null";
    EXPECT_FALSE(written.contains("note")) << "when set: left out while empty";
    // Compared as dumped text because Json equality goes by numeric value: an integer 2 would
    // equal 2.0 and hide a lost fraction.
    EXPECT_EQ(written["level"].dump(), "2.0");

    const Sample noted { .note = QStringLiteral("") };
    EXPECT_EQ(dto::toJson(noted)["note"], "") << "the empty text is a value";
}

// Wherever two records compare equal, their hashes must agree too, or lookups in a QHash would
// miss entries. The cases below are those where equal values differ in bits or in order.
TEST(RecordEngine, ComparesAndHashesFieldByField)
{
    const Sample base { .level = 0.0, .values = { 1, 2 }, .limits = { { u"a"_qs, 1 }, { u"b"_qs, 2 } } };

    Sample negativeZero = base;
    // 0.0 and -0.0 are equal as doubles but differ in their sign bit, so hashing the raw bytes
    // would give equal records different hashes.
    negativeZero.level = -0.0;
    EXPECT_EQ(negativeZero, base);
    EXPECT_EQ(qHash(negativeZero), qHash(base));

    Sample mapReordered = base;
    // The hash has to combine map entries in a way that does not depend on their order, since
    // equality ignores it.
    mapReordered.limits = { { u"b"_qs, 2 }, { u"a"_qs, 1 } };
    EXPECT_EQ(mapReordered, base) << "maps compare regardless of order";
    EXPECT_EQ(qHash(mapReordered), qHash(base));

    Sample listReordered = base;
    listReordered.values = { 2, 1 };
    EXPECT_NE(listReordered, base) << "lists compare in order";

    Sample extraReordered = base;
    extraReordered.extra = parseRecord(R"({"x":1,"y":[true]})");
    Sample extraOther = base;
    // Differs from the other value twice: the members are swapped, and x is the real 1.0 instead
    // of the integer 1. Equality and hash must ignore both.
    extraOther.extra = parseRecord(R"({"y":[true],"x":1.0})");
    EXPECT_EQ(extraReordered, extraOther) << "untyped objects member by member, numbers by value";
    EXPECT_EQ(qHash(extraReordered), qHash(extraOther));

    Sample secretOther = base;
    secretOther.key = u"other"_qs;
    EXPECT_NE(secretOther, base) << "secret fields take part in equality";
    // Both keys print as ***, so equal text forms do not prove equal records.
    EXPECT_EQ(dto::toText(secretOther), dto::toText(base));
}

TEST(RecordEngine, ReadersArePlainFunctionValues)
{
    using Reader = Sample (*)(const dto::Json&);
    // The assignment compiles only while fromJson<Sample> can be taken as a function of exactly
    // one Json reference. An extra parameter would break it even with a default, because function
    // pointers carry no default arguments.
    const Reader reader = &dto::fromJson<Sample>;
    EXPECT_EQ(reader(parseRecord(R"({"level":3})")).level, 3.0);
}

// Truncated text, empty text and a number beyond the range of double all give the same exception
// type. 1e400 is valid JSON grammar, but a double ends near 1.8e308.
TEST(RecordEngine, DecodingTextThatIsNotJsonIsAFormatError)
{
    EXPECT_THROW(dto::decodeJson("{\"a\":"), dto::JsonFormatError);
    EXPECT_THROW(dto::decodeJson(""), dto::JsonFormatError);
    EXPECT_THROW(dto::decodeJson(R"({"a":1e400})"), dto::JsonFormatError);
    // The fraction must survive decoding, because an integer field accepts 5 and rejects 5.0.
    EXPECT_EQ(dto::decodeJson(R"({"a":5.0})")["a"].dump(), "5.0");
}

// The tree is the library's own: members in their order, a repeated key in its first place with its last
// value, numbers of the same kind, also in objects large enough to be searched through an index.
TEST(RecordEngine, DecodingGivesTheLibrarysTree)
{
    std::string large = "{";
    for (int i = 0; i < 100; ++i)
        large += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Repeats keys after the first hundred: k7 becomes a text in its old eighth place, and k99
    // becomes -1. The object under k70 has a k70 of its own, so a lookup must not mix up keys of
    // different nesting levels.
    large += R"("k7":"again","k70":{"k70":[1,{"k70":null}]},"k99":-1})";
    // The first text repeats b, so its tree is b with 3, followed by a with 2.
    const std::string texts[] = {
        R"({"b":1,"a":2,"b":3})",
        R"({"n":[5,5.0,-5,18446744073709551615,1e3,-0.0],"s":"\u00e4\"\\","t":true,"f":false,"z":null})",
        R"({"o":{},"a":[],"deep":[[[{"x":[{}]}]]]})",
        R"([1,{"a":1,"a":{"b":2}},"x"])",
        R"("text")",
        large,
    };
    for (const std::string& text : texts) {
        const dto::Json decoded = dto::decodeJson(text);
        // The dump shows member order and number kind; comparing by value alone would accept 5 in
        // place of 5.0.
        EXPECT_EQ(decoded.dump(), dto::Json::parse(text).dump()) << text;
        EXPECT_EQ(decoded, dto::Json::parse(text)) << text;
    }
}

// A missing or unknown tag selects the fallback, but the tag that was read is kept: xyz is written
// back as xyz, while a missing one becomes default. The hidden tag does not appear in the text
// form.
TEST(RecordUnion, PicksTheVariantByItsDiscriminator)
{
    const test::Golden rows[] = {
        { "fallback without the key writes its own tag last", R"({"value":3})", "Value(value: 3)",
            R"({"value":3,"runtimeType":"default"})" },
        { "named variant, tag written last", R"({"runtimeType":"minMax","maximum":9,"minimum":1})",
            "Value.minMax(minimum: 1, maximum: 9)", R"({"minimum":1,"maximum":9,"runtimeType":"minMax"})" },
        { "unknown tag goes to the fallback and is written back", R"({"runtimeType":"xyz","value":1})",
            "Value(value: 1)", R"({"value":1,"runtimeType":"xyz"})" },
        { "the tag is compared exactly", R"({"runtimeType":"MinMax","value":1})", "Value(value: 1)",
            R"({"value":1,"runtimeType":"MinMax"})" },
    };
    test::expectGoldens<Value>(rows);

    // Here the discriminator is declared as a normal field, so it shows in the text form and is
    // written at its declared place, first, although the input has it last.
    const test::Golden shapes[] = {
        { "ordinary discriminator field", R"({"size":2,"type":"square"})",
            "Shape.square(type: square, size: 2.0)", R"({"type":"square","size":2.0})" },
    };
    test::expectGoldens<Shape>(shapes);
}

TEST(RecordUnion, HiddenTagTakesNoPartInEqualityButVariantsDo)
{
    // Both values hold the fallback variant and differ only in the stored tag, default against
    // xyz.
    const Value readDefault = dto::fromJson<Value>(parseRecord(R"({"value":1})"));
    const Value readOther = dto::fromJson<Value>(parseRecord(R"({"value":1,"runtimeType":"xyz"})"));
    EXPECT_EQ(readDefault, readOther);
    EXPECT_EQ(qHash(readDefault), qHash(readOther));

    // Built directly rather than read, so that a Square can carry the text "circle" and only the
    // variant's alternative differs.
    const Shape circle = Circle { u"circle"_qs, 1.0 };
    const Shape square = Square { u"circle"_qs, 1.0 };
    EXPECT_NE(circle, square) << "two variants with equal fields";
}

// With no fallback, the reader has nothing to choose. A missing tag is reported as "null" and the
// number 7 as "7". The exception also carries the key and the union name separately, since the
// message contains neither.
TEST(RecordUnion, WithoutFallbackAnUnknownTagIsAFormatError)
{
    struct Row
    {
        const char* input;
        const char* message;
    };
    const Row rows[] = {
        { R"({"type":"xyz","size":1})", R"(Invalid union type "xyz"!)" },
        { R"({"size":1})", R"(Invalid union type "null"!)" },
        { R"({"type":7})", R"(Invalid union type "7"!)" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        try {
            dto::fromJson<Shape>(parseRecord(row.input));
            ADD_FAILURE() << "read";
        } catch (const dto::JsonFormatError& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
            EXPECT_EQ(error.key(), "type");
            EXPECT_EQ(error.unionName(), "Shape");
        }
    }
    // The tag is valid, so the failure comes from the size field and is a type error, not a format
    // error.
    EXPECT_THROW(dto::fromJson<Shape>(parseRecord(R"({"type":"circle","size":"1"})")), dto::JsonTypeError)
        << "the chosen variant's own reader still checks its fields";
}

} // namespace
