#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_point_2d.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_value_pool.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace infra {

// The record class of an entity. Every kind but `entity` and `spline` carries a point; a polyline also
// has vertices.
enum class AcDbEntityKind : std::uint8_t {
    entity,
    point,
    insert,
    line,
    text,
    mText,
    solid,
    circle,
    arc,
    ellipse,
    polyline,
    spline
};

// The four attribute tags that the import reads, in exact spelling and case.
enum class DxfAttributeTag : std::uint8_t { label, roomName, roomHeight, mountingHeight, none };

inline constexpr std::array<std::string_view, 4> dxfAttributeTagNames { "Label", "ROOMNAME", "ROOMHEIGHT",
    "MOUNTINGHEIGHT" };

// One entity of the ENTITIES section. Texts are ids into the plan's value pool (equal texts, equal ids);
// GroupCodeCategories::text gives them. A plan has many entities, so the record is kept small.
struct AcDbEntity
{
    AcDbEntityKind kind = AcDbEntityKind::entity;
    // The attributes map, which holds at most one entry: this tag with `attributeValue`.
    DxfAttributeTag attributeTag = DxfAttributeTag::none;
    DxfValuePool::Id handle = DxfValuePool::emptyId; // group code 5
    DxfValuePool::Id layer = DxfValuePool::emptyId; // group code 8
    DxfValuePool::Id owner = DxfValuePool::emptyId; // group code 330
    DxfValuePool::Id attributeValue = DxfValuePool::emptyId;
    double x = 0;
    double y = 0;
    double z = 0;
    // A polyline's vertices, a run of the section's one vertex list: a list per record would cost every
    // record its size and every polyline an allocation.
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;

    bool isInsert() const { return kind == AcDbEntityKind::insert; }
    bool isPolyline() const { return kind == AcDbEntityKind::polyline; }
};

// The records of an ENTITIES section in file order, and the vertices their polylines refer to.
struct AcDbEntities
{
    std::vector<AcDbEntity> records;
    std::vector<DxfPoint2D> vertices;
};

} // namespace infra
