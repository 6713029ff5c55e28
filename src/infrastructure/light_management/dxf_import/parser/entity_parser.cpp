/*
 * Builds entity records from a stream of group code and value pairs, holding one open run at a
 * time. A start pair makes read finish the open run and reset the state kept per run; after that,
 * polyline points go to the shared vertex list and the first pair of each code of interest goes to
 * readFirst. A record refers to its vertices by first index and count, which works because only
 * the open run appends to that list.
 */
#include "infrastructure/light_management/dxf_import/parser/entity_parser.h"

#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_numbers.h"

#include <QString>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace infra {

namespace {

constexpr std::array<std::pair<std::string_view, AcDbEntityKind>, 11> typeKinds { {
    { "ARC", AcDbEntityKind::arc },
    { "CIRCLE", AcDbEntityKind::circle },
    { "ELLIPSE", AcDbEntityKind::ellipse },
    { "LINE", AcDbEntityKind::line },
    { "MTEXT", AcDbEntityKind::mText },
    { "POINT", AcDbEntityKind::point },
    { "LWPOLYLINE", AcDbEntityKind::polyline },
    { "SOLID", AcDbEntityKind::solid },
    { "TEXT", AcDbEntityKind::text },
    { "SPLINE", AcDbEntityKind::spline },
    { "INSERT", AcDbEntityKind::insert },
} };

// An unlisted type such as ATTRIB still gets a record, of the plain kind entity, and can carry an
// attribute tag and value.
AcDbEntityKind kindOf(std::string_view type)
{
    const auto found = std::ranges::find(typeKinds, type, [](const auto& entry) { return entry.first; });
    return found == typeKinds.end() ? AcDbEntityKind::entity : found->second;
}

// Fewer bytes than the shortest entity the import reads takes in a file: type, handle, owner, subclass,
// layer, block name and point, each with its group code, one per line.
constexpr std::size_t smallestEntityBytes = 96;
// Beyond this many records the list grows as usual rather than holding room for a guess.
constexpr std::size_t mostReservedEntities = std::size_t(1) << 22;

// For the two kinds excluded here readFirst stores 0 for x, y and z, whatever the pairs say.
bool hasPoint(AcDbEntityKind kind)
{
    return kind != AcDbEntityKind::entity && kind != AcDbEntityKind::spline;
}

// The index in the name list becomes the tag, so the names must stand in the order of the enum. An
// unknown name gives none, and finish then leaves the value out.
DxfAttributeTag attributeTagOf(std::string_view tag)
{
    for (std::size_t i = 0; i < dxfAttributeTagNames.size(); ++i) {
        if (tag == dxfAttributeTagNames[i])
            return static_cast<DxfAttributeTag>(i);
    }
    return DxfAttributeTag::none;
}

bool hasNoLowerCase(std::string_view text)
{
    // Plain ASCII is settled byte by byte. Other texts are decoded first, as the case of a letter
    // such as ä cannot be told from single bytes. A text without letters, even an empty one,
    // passes.
    const bool ascii
        = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return decoded.toUpper() == decoded;
}

// The bit of a group code whose first pair a record reads; 0 for the others.
std::uint8_t firstPairBit(int code)
{
    // The eight codes fill all eight bits of m_seen, so one more code would need a wider type
    // there.
    switch (code) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 5:
        return 4;
    case 8:
        return 8;
    case 10:
        return 16;
    case 20:
        return 32;
    case 30:
        return 64;
    case 330:
        return 128;
    default:
        return 0;
    }
}

} // namespace

bool EntityParser::isEntityStart(int code, std::string_view value)
{
    return code == 0 && hasNoLowerCase(value);
}

void EntityParser::expectBytes(std::size_t bytes)
{
    // A plan of 9,600,000 bytes reserves room for 100,000 records.
    m_entities.records.reserve(std::min(bytes / smallestEntityBytes, mostReservedEntities));
}

void EntityParser::restart()
{
    m_entities.records.clear();
    m_entities.vertices.clear();
    m_open = false;
}

void EntityParser::read(int code, std::string_view value, DxfValuePool& pool)
{
    const bool starts = isEntityStart(code, value);
    // Pairs that arrive while no run is open begin one too, with the plain kind, so the code below
    // always has a record to fill.
    if (starts || !m_open) {
        if (m_open)
            finish(pool);
        m_open = true;
        m_entity = AcDbEntity();
        m_entity.kind = starts ? kindOf(value) : AcDbEntityKind::entity;
        // The vertices added so far belong to earlier records, so this run's begin at the current
        // end of the list.
        m_entity.firstVertex = static_cast<std::uint32_t>(m_entities.vertices.size());
        m_seen = 0;
        m_vertexX = 0;
    }
    // Every 20 of a polyline adds a vertex, while the record's own x and y keep the first pair:
    // 10/1, 20/2, 10/5, 20/6 gives the vertices (1, 2) and (5, 6) and the point (1, 2).
    if (m_entity.isPolyline() && code == 10)
        m_vertexX = dxf_numbers::toDouble(value);
    else if (m_entity.isPolyline() && code == 20)
        addVertex({ m_vertexX, dxf_numbers::toDouble(value) });
    const std::uint8_t bit = firstPairBit(code);
    if (bit != 0 && (m_seen & bit) == 0) {
        m_seen |= bit;
        readFirst(code, value, pool);
    }
}

void EntityParser::readFirst(int code, std::string_view value, DxfValuePool& pool)
{
    const bool point = hasPoint(m_entity.kind);
    switch (code) {
    case 1:
        // The tag in code 2 may come after this text, so it is copied here and interned only in
        // finish.
        m_value.assign(value);
        break;
    case 2:
        m_entity.attributeTag = attributeTagOf(value);
        break;
    case 5:
        m_entity.handle = pool.intern(value);
        break;
    case 8:
        m_entity.layer = pool.intern(value);
        break;
    case 330:
        m_entity.owner = pool.intern(value);
        break;
    case 10:
        m_entity.x = point ? dxf_numbers::toDouble(value) : 0.0;
        break;
    case 20:
        m_entity.y = point ? dxf_numbers::toDouble(value) : 0.0;
        break;
    case 30:
        m_entity.z = point ? dxf_numbers::toDouble(value) : 0.0;
        break;
    default:
        break;
    }
}

void EntityParser::finish(DxfValuePool& pool)
{
    // m_value is not cleared between runs and may hold an earlier run's text; the bit of code 1
    // tells whether this run set it.
    if (m_entity.attributeTag != DxfAttributeTag::none && (m_seen & firstPairBit(1)) != 0)
        m_entity.attributeValue = pool.intern(m_value);
    m_entities.records.push_back(m_entity);
}

void EntityParser::addVertex(DxfPoint2D vertex)
{
    // Keeps firstVertex and vertexCount within their 32 bits.
    if (m_entities.vertices.size() >= std::numeric_limits<std::uint32_t>::max())
        throw DxfImportException(
            DxfImportError::tooLarge, QStringLiteral("the plan holds too many vertices"));
    m_entities.vertices.push_back(vertex);
    ++m_entity.vertexCount;
}

AcDbEntities EntityParser::takeEntities() &&
{
    // The open run was never added to the records, but its vertices are already at the end of the
    // list. Cutting at its first vertex leaves just those of finished records.
    if (m_open)
        m_entities.vertices.resize(m_entity.firstVertex);
    return std::move(m_entities);
}

} // namespace infra
