#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_point_2d.h"

#include <optional>
#include <string_view>
#include <vector>

namespace infra {

// The record class of an entity. Every kind but `entity` and `spline` carries a point; a polyline also
// carries its vertices.
enum class AcDbEntityKind { entity, point, insert, line, text, mText, solid, circle, arc, ellipse, polyline, spline };

// One tag and its value, for the four tags that the import reads from attributes.
struct DxfAttribute {
    std::string_view tag;
    std::string_view value;
};

// One entity of the ENTITIES section. Texts are views into the plan's value store and live as long as the
// categories that the entity was read from.
struct AcDbEntity {
    AcDbEntityKind kind = AcDbEntityKind::entity;
    std::string_view handle; // group code 5
    std::string_view layer; // group code 8
    std::string_view owner; // group code 330
    std::optional<DxfAttribute> attribute; // the attributes map, which holds at most one entry
    double x = 0;
    double y = 0;
    double z = 0;
    std::vector<DxfPoint2D> vertices;

    bool isInsert() const { return kind == AcDbEntityKind::insert; }
    bool isPolyline() const { return kind == AcDbEntityKind::polyline; }
};

} // namespace infra
