#include "infrastructure/light_management/dxf_import/parser/entity_parser.h"

#include <array>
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

AcDbEntityKind kindOf(const GroupCodeCategories& categories, int typePair)
{
    for (const auto& [type, kind] : typeKinds) {
        if (categories.isOfType(typePair, type))
            return kind;
    }
    return AcDbEntityKind::entity;
}

bool hasPoint(AcDbEntityKind kind)
{
    return kind != AcDbEntityKind::entity && kind != AcDbEntityKind::spline;
}

DxfAttributeTag attributeTagOf(std::string_view tag)
{
    for (std::size_t i = 0; i < dxfAttributeTagNames.size(); ++i) {
        if (tag == dxfAttributeTagNames[i])
            return static_cast<DxfAttributeTag>(i);
    }
    return DxfAttributeTag::none;
}

// Each 20 closes a vertex with the latest 10 (0 before the first one).
std::vector<DxfPoint2D> findVertices(const GroupCodeCategories& categories, DxfIndices pairs)
{
    std::vector<DxfPoint2D> vertices;
    double x = 0;
    for (const int index : pairs) {
        if (categories.code(index) == 10)
            x = categories.getValueAsDouble(index);
        else if (categories.code(index) == 20)
            vertices.push_back({ x, categories.getValueAsDouble(index) });
    }
    return vertices;
}

AcDbEntity create(const GroupCodeCategories& categories, DxfIndices pairs)
{
    AcDbEntity entity;
    entity.kind = kindOf(categories, pairs.front());
    entity.handle = categories.findValueId(5, pairs);
    entity.layer = categories.findValueId(8, pairs);
    entity.owner = categories.findValueId(330, pairs);
    entity.attributeTag = attributeTagOf(categories.findValue(2, pairs));
    if (entity.attributeTag != DxfAttributeTag::none)
        entity.attributeValue = categories.findValueId(1, pairs);
    if (hasPoint(entity.kind)) {
        entity.x = categories.findValueAsDouble(10, pairs);
        entity.y = categories.findValueAsDouble(20, pairs);
        entity.z = categories.findValueAsDouble(30, pairs);
    }
    if (entity.kind == AcDbEntityKind::polyline)
        entity.vertices = findVertices(categories, pairs);
    return entity;
}

} // namespace

std::vector<AcDbEntity> EntityParser::parse(const GroupCodeCategories& categories)
{
    // An entity is the run of pairs from its start pair up to the next start pair; the walk begins after the
    // pairs that open and name the section. The run still open at the end has no end pair and is dropped.
    const DxfIndices section = categories.entities();
    if (section.size() <= 2)
        return {};
    const int first = section.front() + 2;
    const int end = section.back() + 1;
    std::size_t count = 0;
    for (int i = first; i < end; ++i)
        count += categories.isEntity(i) ? 1 : 0;
    std::vector<AcDbEntity> entities;
    entities.reserve(count);
    int start = first;
    for (int i = first; i < end; ++i) {
        if (!categories.isEntity(i))
            continue;
        if (i > start)
            entities.push_back(create(categories, indexRange(start, i)));
        start = i;
    }
    return entities;
}

} // namespace infra
