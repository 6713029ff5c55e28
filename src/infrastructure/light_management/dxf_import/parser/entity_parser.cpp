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

constexpr std::array<std::string_view, 4> attributeTags { "Label", "ROOMNAME", "ROOMHEIGHT", "MOUNTINGHEIGHT" };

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

std::optional<DxfAttribute> attributeOf(const GroupCodeCategories& categories, DxfIndexSpan pairs)
{
    const std::string_view tag = categories.findValue(2, pairs);
    for (const std::string_view known : attributeTags) {
        if (tag == known)
            return DxfAttribute { tag, categories.findValue(1, pairs) };
    }
    return std::nullopt;
}

// Each 20 closes a vertex with the latest 10 (0 before the first one).
std::vector<DxfPoint2D> findVertices(const GroupCodeCategories& categories, DxfIndexSpan pairs)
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

AcDbEntity create(const GroupCodeCategories& categories, DxfIndexSpan pairs)
{
    AcDbEntity entity;
    entity.kind = kindOf(categories, pairs.front());
    entity.handle = categories.findValue(5, pairs);
    entity.layer = categories.findValue(8, pairs);
    entity.owner = categories.findValue(330, pairs);
    entity.attribute = attributeOf(categories, pairs);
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
    // The section's pairs follow each other in the list; an entity is a run of them, from its start pair
    // up to the next start pair. The run still open at the end has no end pair and is dropped.
    const DxfIndexSpan section(categories.entities());
    std::vector<AcDbEntity> entities;
    std::size_t start = 2;
    for (std::size_t i = 2; i < section.size(); ++i) {
        if (!categories.isEntity(section[i]))
            continue;
        if (i > start)
            entities.push_back(create(categories, section.subspan(start, i - start)));
        start = i;
    }
    return entities;
}

} // namespace infra
