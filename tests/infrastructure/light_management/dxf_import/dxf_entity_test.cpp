/*
 * Checks how drawing text becomes entity records, polyline vertices and block lines. Each test
 * joins code/value pairs, renders them as text and sends them through DxfParser::createCategories;
 * the block tests pass the result on to BlockParser::parse. A record's handle, layer, owner and
 * attribute value are looked up through the categories it came from. Record counts depend on
 * whether an end of file follows the section, because that turns the closing pair into a record.
 */
#include "support/dxf/dxf_plan_builder.h"

#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"
#include "infrastructure/light_management/dxf_import/parser/block_parser.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_parser.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace test;
using infra::AcDbEntityKind;

namespace {

// QBuffer reads from the byte array it is pointed at, so the text is a named local declared before
// the buffer. Both are gone on return, so the categories must not depend on either.
infra::GroupCodeCategories categoriesOf(const DxfPairs& plan)
{
    QByteArray text = dxfText(plan);
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    return infra::DxfParser::createCategories(buffer, QStringLiteral("test"));
}

// The tag's enum value is the index into the name table. The "=" keeps a tag with an empty value
// ("Label=") apart from a record without a tag ("").
std::string attributeOf(const infra::GroupCodeCategories& categories, const infra::AcDbEntity& entity)
{
    if (entity.attributeTag == infra::DxfAttributeTag::none)
        return "";
    return std::string(infra::dxfAttributeTagNames.at(static_cast<std::size_t>(entity.attributeTag))) + "="
        + std::string(categories.text(entity.attributeValue));
}

} // namespace

TEST(DxfEntities, InsertWithAttributesAndSequenceEnd)
{
    const auto categories = categoriesOf(
        section("ENTITIES",
            insert("A1", "om_QPL_Room", "ROOM", 5, 6, 7) + attrib("A2", "A1", "ROOMNAME", "Lager")
                + attrib("A3", "A1", "roomname", "ignored") + seqend("A4", "A1"))
        + endOfFile());
    // The section's closing pair is a record of its own when the end of file follows it.
    const auto& entities = categories.entities();
    // Insert, two attributes, sequence end and closing pair make five. ASSERT ends the test on a
    // wrong count, before the indexing below could run past the end.
    ASSERT_EQ(entities.size(), 5u);
    EXPECT_EQ(entities[0].kind, AcDbEntityKind::insert);
    EXPECT_EQ(categories.text(entities[0].handle), "A1");
    EXPECT_EQ(categories.text(entities[0].layer), "om_QPL_Room");
    EXPECT_EQ(categories.text(entities[0].owner), "1F");
    EXPECT_EQ((std::vector<double> { entities[0].x, entities[0].y, entities[0].z }),
        (std::vector<double> { 5, 6, 7 }));
    EXPECT_EQ(attributeOf(categories, entities[0]), "");
    // An attribute has no kind of its own; its tag and its owner, here the handle of the insert,
    // tell it from other generic records.
    EXPECT_EQ(entities[1].kind, AcDbEntityKind::entity);
    EXPECT_EQ(categories.text(entities[1].owner), "A1");
    EXPECT_EQ(attributeOf(categories, entities[1]), "ROOMNAME=Lager");
    EXPECT_EQ(attributeOf(categories, entities[2]), "") << "tags differing in case are not read";
    EXPECT_EQ(entities[3].kind, AcDbEntityKind::entity);
    EXPECT_EQ(entities[4].kind, AcDbEntityKind::entity);
}

TEST(DxfEntities, KindsAndEntityStarts)
{
    // No end of file follows, so the closing pair adds no record: the ten upper-case starts from
    // ARC to HATCH give ten kinds. "Custom" starts nothing, so the layer pair after it lands in
    // the HATCH record, entities[9].
    const auto categories = categoriesOf(section("ENTITIES",
        DxfPairs { { 0, "ARC" }, { 10, "1" }, { 0, "CIRCLE" }, { 0, "ELLIPSE" }, { 0, "LINE" },
            { 0, "MTEXT" }, { 0, "POINT" }, { 0, "SOLID" }, { 0, "TEXT" }, { 0, "SPLINE" }, { 10, "3" },
            { 0, "HATCH" }, { 0, "Custom" }, { 8, "swallowed" } }));
    const auto& entities = categories.entities();
    std::vector<AcDbEntityKind> kinds;
    for (const auto& entity : entities)
        kinds.push_back(entity.kind);
    EXPECT_EQ(kinds,
        (std::vector<AcDbEntityKind> { AcDbEntityKind::arc, AcDbEntityKind::circle, AcDbEntityKind::ellipse,
            AcDbEntityKind::line, AcDbEntityKind::mText, AcDbEntityKind::point, AcDbEntityKind::solid,
            AcDbEntityKind::text, AcDbEntityKind::spline, AcDbEntityKind::entity }));
    EXPECT_EQ(entities[0].x, 1);
    EXPECT_EQ(entities[8].x, 0) << "a spline has no point";
    EXPECT_EQ(categories.text(entities[9].layer), "swallowed")
        << "a type with lower-case letters is no entity start";
}

TEST(DxfEntities, PolylineVerticesInFileOrder)
{
    const DxfPairs firstSection { { 0, "LWPOLYLINE" }, { 10, "1" }, { 20, "2" }, { 10, "3" }, { 20, "4" },
        { 20, "5" }, { 10, "x" }, { 20, "6" }, { 0, "POINT" }, { 10, "7" }, { 20, "8" }, { 0, "LWPOLYLINE" },
        { 10, "9" }, { 20, "10" } };
    const auto verticesOf = [](const infra::GroupCodeCategories& categories, std::size_t entity) {
        const auto vertices = categories.vertices(categories.entities().at(entity));
        return std::vector<infra::DxfPoint2D>(vertices.begin(), vertices.end());
    };
    const auto categories = categoriesOf(section("ENTITIES", firstSection));
    ASSERT_EQ(categories.entities().size(), 3u);
    // Code 20 completes a vertex with the latest code 10, so the lone 20=5 reuses x = 3 and gives
    // (3, 5). The unreadable "x" counts as 0, hence (0, 6).
    EXPECT_EQ(verticesOf(categories, 0),
        (std::vector<infra::DxfPoint2D> { { 1, 2 }, { 3, 4 }, { 3, 5 }, { 0, 6 } }));
    EXPECT_EQ(verticesOf(categories, 1), std::vector<infra::DxfPoint2D> {}) << "a point has no vertices";
    // The point between the polylines has 10=7 and 20=8, which must not turn up as a vertex here.
    EXPECT_EQ(verticesOf(categories, 2), (std::vector<infra::DxfPoint2D> { { 9, 10 } }));

    // A later section's polylines have their own vertices, not those of the section it replaces.
    const auto twice = categoriesOf(section("ENTITIES", firstSection)
        + section("ENTITIES", DxfPairs { { 0, "LWPOLYLINE" }, { 10, "11" }, { 20, "12" } }) + endOfFile());
    ASSERT_EQ(twice.entities().size(), 2u);
    EXPECT_EQ(verticesOf(twice, 0), (std::vector<infra::DxfPoint2D> { { 11, 12 } }));
}

TEST(DxfEntities, RecordsAsThePairsStreamBy)
{
    // Pairs before the first start pair make a record of their own; the first pair of a code counts; a
    // start pair may hold letters beyond ASCII; a tag without a value keeps the empty text.
    const DxfPairs first = DxfPairs { { 8, "loose" }, { 0, "POINT" }, { 8, "first" }, { 8, "second" },
        { 10, "1" }, { 10, "2" }, { 0, "\xC3\x84RC" }, { 0, "ATTRIB" }, { 2, "Label" } }
        + insert("B1", "L", "X", 3, 4);
    const auto categories = categoriesOf(section("ENTITIES", first) + endOfFile());
    const auto& entities = categories.entities();
    ASSERT_EQ(entities.size(), 6u) << "the closing pair's record included";
    EXPECT_EQ(categories.text(entities[0].layer), "loose");
    EXPECT_EQ(entities[0].kind, AcDbEntityKind::entity);
    EXPECT_EQ(categories.text(entities[1].layer), "first");
    // The later 10=2 is ignored, whereas in a polyline a repeated code 10 leads to a further
    // vertex.
    EXPECT_EQ(entities[1].x, 1);
    EXPECT_EQ(entities[2].kind, AcDbEntityKind::entity) << "an upper-case start of an unknown type";
    EXPECT_EQ(attributeOf(categories, entities[3]), "Label=");
    EXPECT_EQ(entities[4].kind, AcDbEntityKind::insert);

    // A second ENTITIES section replaces what the first gave.
    const auto twice = categoriesOf(
        section("ENTITIES", first) + section("ENTITIES", insert("C1", "M", "Y", 5, 6)) + endOfFile());
    ASSERT_EQ(twice.entities().size(), 2u);
    EXPECT_EQ(twice.text(twice.entities()[0].handle), "C1");
}

TEST(DxfBlocks, FirstReferencingInsertGetsTheBlockLines)
{
    const DxfPairs tables = section("TABLES", blockRecordTable(blockRecord("R1", "ROOM", { "I1", "I2" })));
    // The second block carries R9, for which the table has no record; it must neither add an entry
    // nor fail the parse.
    const DxfPairs blocks = section("BLOCKS",
        block("R1", "ROOM", { { 4, 0, 0 }, { 4, 3, 0 } })
            + DxfPairs { { 0, "BLOCK" }, { 330, "R9" }, { 0, "CIRCLE" }, { 0, "ARC" }, { 0, "LINE" },
                { 11, "8" }, { 21, "9" }, { 31, "1" }, { 0, "ENDBLK" }, { 100, "AcDbBlockEnd" } });
    const auto categories = categoriesOf(tables + blocks); // the map's texts live in the categories
    const auto map = infra::BlockParser::parse(categories);
    // I1 and I2 both belong to R1, but the first alone becomes a key.
    ASSERT_EQ(map.size(), 1u);
    ASSERT_TRUE(map.contains("I1"));
    EXPECT_EQ(map.at("I1").owner, "R1");
    EXPECT_EQ(map.at("I1").lines, (std::vector<infra::DxfLine> { { { 4, 0, 0 } }, { { 4, 3, 0 } } }));
}

TEST(DxfBlocks, MissingPiecesGiveNoBlocksOrFail)
{
    const DxfPairs record = blockRecordTable(blockRecord("R1", "ROOM", { "I1" }));
    const DxfPairs roomBlock = section("BLOCKS", block("R1", "ROOM", { { 1, 0, 0 } }));
    const DxfPairs unclosedTable
        = DxfPairs { { 0, "TABLE" }, { 2, "BLOCK_RECORD" } } + blockRecord("R1", "ROOM", { "I1" });
    // The categories are temporaries that last to the end of the statement, long enough for
    // empty(); a map kept beyond it would refer to texts that are gone.
    EXPECT_TRUE(infra::BlockParser::parse(categoriesOf(roomBlock)).empty()) << "no BLOCK_RECORD table";
    EXPECT_TRUE(infra::BlockParser::parse(categoriesOf(section("TABLES", unclosedTable) + roomBlock)).empty())
        << "a table without ENDTAB is not kept";
    // A missing table gives an empty map, but a record whose block is absent throws. An exception
    // of another type passes this handler and is reported by gtest as a failure.
    try {
        infra::BlockParser::parse(categoriesOf(section("TABLES", record) + section("BLOCKS", {})));
        ADD_FAILURE() << "a block record without its block must fail";
    } catch (const infra::DxfImportException& e) {
        EXPECT_EQ(e.error(), infra::DxfImportError::missingBlock);
    }
}
