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

// The first pair of each group code that a record reads, found in one walk over the entity's pairs.
struct FirstPairs
{
    int handle = -1;
    int layer = -1;
    int owner = -1;
    int tag = -1;
    int value = -1;
    int x = -1;
    int y = -1;
    int z = -1;

    void see(int code, int index)
    {
        int* first = slotOf(code);
        if (first && *first < 0)
            *first = index;
    }

private:
    int* slotOf(int code)
    {
        switch (code) {
        case 5:
            return &handle;
        case 8:
            return &layer;
        case 330:
            return &owner;
        case 2:
            return &tag;
        case 1:
            return &value;
        case 10:
            return &x;
        case 20:
            return &y;
        case 30:
            return &z;
        default:
            return nullptr;
        }
    }
};

DxfValuePool::Id idAt(const GroupCodeCategories& categories, int index)
{
    return index < 0 ? DxfValuePool::emptyId : categories.store().valueId(index);
}

AcDbEntity create(const GroupCodeCategories& categories, DxfIndices pairs)
{
    AcDbEntity entity;
    entity.kind = kindOf(categories, pairs.front());
    const bool isPolyline = entity.kind == AcDbEntityKind::polyline;
    FirstPairs first;
    double vertexX = 0; // each 20 closes a vertex with the latest 10 (0 before the first one)
    for (const int index : pairs) {
        const int code = categories.code(index);
        first.see(code, index);
        if (isPolyline && code == 10)
            vertexX = categories.getValueAsDouble(index);
        else if (isPolyline && code == 20)
            entity.vertices.push_back({ vertexX, categories.getValueAsDouble(index) });
    }
    entity.handle = idAt(categories, first.handle);
    entity.layer = idAt(categories, first.layer);
    entity.owner = idAt(categories, first.owner);
    entity.attributeTag = attributeTagOf(categories.text(idAt(categories, first.tag)));
    if (entity.attributeTag != DxfAttributeTag::none)
        entity.attributeValue = idAt(categories, first.value);
    if (hasPoint(entity.kind)) {
        entity.x = categories.getValueAsDouble(first.x);
        entity.y = categories.getValueAsDouble(first.y);
        entity.z = categories.getValueAsDouble(first.z);
    }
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
