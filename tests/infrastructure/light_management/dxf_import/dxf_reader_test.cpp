/*
 * Checks the reading of a drawing from raw bytes to stored pairs, entity records and header
 * values. One helper stops at the categories, so that tests can see what was stored; the other
 * runs the whole import and gives the project, whose header is compared. Most inputs come from the
 * pair builder, while line ends, chunk borders and broken code lines are spelled out as bytes.
 */
#include "support/dxf/dxf_plan_builder.h"

#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_parser.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace test;
using domain::LinearDimensionUnit;

namespace {

// Takes finished bytes rather than pairs, so a test can choose the line ends. The by-value
// parameter is the storage the buffer reads from and outlives it.
infra::GroupCodeCategories dxfReaderCategoriesOf(QByteArray text)
{
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    return infra::DxfParser::createCategories(buffer, QStringLiteral("test"));
}

// Exceptions from the parser pass through to the caller, which the group code test relies on.
infra::DxfProject projectOf(QByteArray text)
{
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    return infra::DxfParser().parseDevice(buffer, QStringLiteral("test"));
}

// A section's stored pairs as "code=value" texts.
std::vector<std::string> pairsOf(const infra::GroupCodeCategories& categories, infra::DxfIndices list)
{
    std::vector<std::string> pairs;
    // The list holds indices into the stored pairs, so code and value are both fetched through the
    // categories.
    for (const int index : list)
        pairs.push_back(std::to_string(categories.code(index)) + "=" + std::string(categories.value(index)));
    return pairs;
}

// The entity records as "kind handle layer owner x,y,z" texts.
std::vector<std::string> recordsOf(const infra::GroupCodeCategories& categories)
{
    std::vector<std::string> records;
    // The kind is written as its enum number, and empty texts still leave their separators: a
    // closing pair's record reads "0", four blanks, then the coordinates. std::to_string gives six
    // decimals, so 1 becomes 1.000000.
    for (const infra::AcDbEntity& entity : categories.entities())
        records.push_back(std::to_string(static_cast<int>(entity.kind)) + " "
            + std::string(categories.text(entity.handle)) + " " + std::string(categories.text(entity.layer))
            + " " + std::string(categories.text(entity.owner)) + " " + std::to_string(entity.x) + ","
            + std::to_string(entity.y) + "," + std::to_string(entity.z));
    return records;
}

// Makes five pairs with the section's opening, name and closing, a count the storage test below
// uses.
const DxfPairs authorHeader = section("HEADER", headerVariable("$AUTHOR", 1, "Ana Lux"));

} // namespace

TEST(DxfReader, EmptyFileGivesEmptyHeaderAndNoRooms)
{
    const auto project = projectOf({});
    EXPECT_EQ(project.header, infra::DxfHeader {});
    EXPECT_EQ(project.header.unit, LinearDimensionUnit::unitless);
    EXPECT_TRUE(project.rooms.empty());
}

TEST(DxfReader, LineEndsAndAlignedCodesGiveTheSamePairs)
{
    const DxfPairs plan = authorHeader + section("ENTITIES", insert("A1", "0", "X", 1, 2)) + endOfFile();
    const auto lf = dxfReaderCategoriesOf(dxfText(plan));
    const auto crlf = dxfReaderCategoriesOf(dxfText(plan, "\r\n"));
    EXPECT_EQ(pairsOf(lf, lf.header()),
        (std::vector<std::string> { "0=SECTION", "2=HEADER", "9=$AUTHOR", "1=Ana Lux", "0=ENDSEC" }));
    // A carriage return left on a value would show here, as "Ana Lux" would no longer equal its
    // counterpart.
    EXPECT_EQ(pairsOf(crlf, crlf.header()), pairsOf(lf, lf.header()));
    EXPECT_EQ(recordsOf(crlf), recordsOf(lf));
    // The insert, and the closing pair as a record of its own, which the end of file closes.
    EXPECT_EQ(recordsOf(lf),
        (std::vector<std::string> {
            "2 A1 0 1F 1.000000,2.000000,0.000000", "0    0.000000,0.000000,0.000000" }));
}

TEST(DxfReader, ValueAcrossChunkBorderKeepsBlanksAndMultiByteCharacters)
{
    // "ä" is two bytes; the padding puts its first byte at the last position of the first 1024-byte chunk.
    const QByteArray head = dxfText({ { 0, "SECTION" }, { 2, "HEADER" }, { 9, "$AUTHOR" } });
    // The 4 bytes are the code line "  1" with its line end, the 3 are "  B". Head, code line,
    // padding and "  B" thus fill offsets 0 to 1022, and the two-byte character takes 1023 and
    // 1024.
    const std::string padding(static_cast<std::size_t>(1023 - head.size() - 4 - 3), 'x');
    const std::string value = padding + "  B" + "\xC3\xA4" + "ro  Nord";
    const QByteArray text = head + QByteArray::fromStdString("  1\n" + value + "\n  0\nENDSEC\n  0\nEOF\n");
    // Guards the arithmetic above: with the character elsewhere, the comparison below could pass
    // without a character being split.
    ASSERT_EQ(text.at(1023), '\xC3');
    const auto project = projectOf(text);
    EXPECT_EQ(project.header.author, QString::fromStdString(padding) + QStringLiteral("  B\u00E4ro  Nord"));
}

TEST(DxfReader, StoresOnlyTheSectionsTheImportReads)
{
    const DxfPairs plan
        = DxfPairs { { 999, "written by hand" }, { 9, "$AUTHOR" }, { 1, "before any section" } }
        + section("CLASSES", { { 0, "CLASS" }, { 1, "SECRET" } }) + authorHeader
        + section("OBJECTS", { { 0, "DICTIONARY" }, { 5, "C" } }) + section("THUMBNAILIMAGE", { { 90, "1" } })
        + section("ENTITIES", { { 0, "LINE" }, { 62, "SECRET" }, { 11, "SECRET" }, { 8, "Walls" } })
        + endOfFile();
    const auto categories = dxfReaderCategoriesOf(dxfText(plan));
    // The pairs of the header plus the openings and names of the dropped sections and the end of file.
    EXPECT_EQ(pairsOf(categories, categories.header()).size(), 5u);
    // The entities become records of what their readers look at (the type and layer, not colour or end
    // point); their pairs are not stored, only the section's opening and name.
    ASSERT_EQ(categories.entities().size(), 2u);
    EXPECT_EQ(categories.entities()[0].kind, infra::AcDbEntityKind::line);
    EXPECT_EQ(categories.text(categories.entities()[0].layer), "Walls");
    // Five header pairs, an opening and a name for each of the three dropped sections, and two
    // more give 13. It is an upper bound, so storing fewer passes.
    EXPECT_LE(categories.store().size(), 5u + 3 * 2 + 2);
    const infra::DxfValuePool& pool = categories.store().pool();
    // The unwanted text stands in a dropped section and under two unread codes of the line.
    // Walking the whole pool shows that none of these places left it behind.
    for (infra::DxfValuePool::Id id = 0; id < pool.distinctCount(); ++id) {
        EXPECT_NE(pool.value(id), "SECRET");
        EXPECT_NE(pool.value(id), "before any section");
    }
}

TEST(DxfReader, EndOfFile)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        QString author;
    };
    // The section is left open on purpose, so the first case also shows that a header without
    // ENDSEC is read.
    const QByteArray head = dxfText({ { 0, "SECTION" }, { 2, "HEADER" } });
    // In the second case "no code" would raise invalidGroupCode if it were reached. In the third,
    // the variable's name is read but its value is dropped, which leaves the author empty.
    const std::vector<Case> cases {
        { "EOF text under another code does not end the read",
            head + dxfText({ { 1, "EOF" }, { 9, "$AUTHOR" }, { 1, "Ana" } }), QStringLiteral("Ana") },
        { "nothing after 0/EOF is read, not even a broken code",
            head + dxfText({ { 0, "EOF" } }) + "no code\n$AUTHOR\n  1\nAna\n", QString() },
        { "a last line without line end is not read", head + dxfText({ { 9, "$AUTHOR" } }) + "  1\nAna",
            QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(projectOf(c.text).header.author, c.author) << c.name;
}

TEST(DxfReader, GroupCodeThatIsNoIntegerFailsTheRead)
{
    // A trailing letter, an empty line and a decimal spelling; each takes the place of the code
    // before HEADER, after one valid pair.
    for (const QByteArray& code : { QByteArray("1x"), QByteArray(""), QByteArray("1.0") }) {
        const QByteArray text = "  0\nSECTION\n" + code + "\nHEADER\n";
        try {
            projectOf(text);
            ADD_FAILURE() << "no error for code line '" << code << "'";
        } catch (const infra::DxfImportException& e) {
            EXPECT_EQ(e.error(), infra::DxfImportError::invalidGroupCode);
        }
    }
}

TEST(DxfReader, MalformedUtf8BecomesReplacementCharacter)
{
    // The literal is split before "e" because a hex escape takes in every hex digit that follows,
    // and "e" is one.
    const QByteArray text = dxfText(section("HEADER",
                                        { { 9, "$AUTHOR" },
                                            { 1,
                                                "Gr\xFC\xDF"
                                                "e" } })
        + endOfFile());
    // Each of the two bad bytes gives its own replacement character, and the "e" after them
    // survives.
    EXPECT_EQ(projectOf(text).header.author, QStringLiteral("Gr\uFFFD\uFFFDe"));
}

TEST(DxfReader, HeaderValues)
{
    const auto unitOf = [](const DxfPairs& units) {
        return projectOf(dxfText(section("HEADER", units) + endOfFile())).header.unit;
    };
    // An absent variable, a text that is no number, a negative number and the integer 8 all fall
    // back to unitless without an error. The last row shows that a leading plus sign is accepted.
    const std::vector<std::pair<DxfPairs, LinearDimensionUnit>> units {
        { {}, LinearDimensionUnit::unitless },
        { headerVariable("$INSUNITS", 70, "abc"), LinearDimensionUnit::unitless },
        { headerVariable("$INSUNITS", 70, "-1"), LinearDimensionUnit::unitless },
        { headerVariable("$INSUNITS", 70, "8"), LinearDimensionUnit::unitless },
        { headerVariable("$INSUNITS", 70, "4"), LinearDimensionUnit::millimeters },
        { headerVariable("$INSUNITS", 70, "+7"), LinearDimensionUnit::kilometers },
    };
    // A header variable is a name pair followed by its value pair, so pairs[1] is the value; the
    // first row has no pairs and needs its own label.
    for (const auto& [pairs, unit] : units)
        EXPECT_EQ(unitOf(pairs), unit) << (pairs.empty() ? "absent" : pairs[1].value);
    EXPECT_DOUBLE_EQ(domain::linear_dimension_unit::factorToMeters(LinearDimensionUnit::millimeters), 0.001);

    // Floor is given twice and the later "OG 1" wins over "EG". The author comes last, so it is
    // found only if the walk is still in step after the point and the custom properties.
    const DxfPairs header = headerVariable("$ACADVER", 1, "AC1032") + headerVariable("$EXTMAX", 10, "120.5")
        + DxfPairs { { 20, "80.0" }, { 30, "0.0" } } + customProperty("Projectnumber", "P-1")
        + customProperty("Projectname", "Depot") + customProperty("Floor", "EG")
        + customProperty("Floor", "OG 1") + customProperty("Description", "Halle 3")
        + headerVariable("$AUTHOR", 1, "Ana");
    const auto project = projectOf(dxfText(section("HEADER", header) + endOfFile()));
    // The point variable keeps its first coordinate only, so its other coordinates do not disturb the walk.
    EXPECT_EQ(project.header,
        (infra::DxfHeader {
            "Ana", "AC1032", "P-1", "Depot", "OG 1", "Halle 3", LinearDimensionUnit::unitless }));
}

TEST(DxfReader, TruncatedHeaderReadsEmptyValues)
{
    // The text ends right after the property's tag, so the lookup of its value has to cope with
    // the end of the list and give an empty floor.
    const QByteArray text
        = dxfText({ { 0, "SECTION" }, { 2, "HEADER" }, { 9, "$CUSTOMPROPERTYTAG" }, { 1, "Floor" } });
    EXPECT_EQ(projectOf(text).header.floor, QString());
}
