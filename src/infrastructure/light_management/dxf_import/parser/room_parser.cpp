/*
 * Gathers the room outlines and room name inserts on the room layers, then hands them with the
 * devices to the joiner. Outlines come from polylines and from the lines of inserted blocks.
 * Corners and texts are copied into the parts, which join then consumes.
 */
#include "infrastructure/light_management/dxf_import/parser/room_parser.h"

#include "infrastructure/light_management/dxf_import/parser/block_attributes.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_layers.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room_joiner.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room_metadata.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room_shape.h"
#include "infrastructure/light_management/dxf_import/parser/layer_matcher.h"

namespace infra {

namespace {

// Fewer corners enclose no area; block outlines below this count are dropped.
constexpr std::size_t minimumCorners = 3;

QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<DxfRoomShape> parsePolyRooms(const GroupCodeCategories& categories,
    const LayerMatcher& isOnRoomLayer, const std::vector<AcDbEntity>& entities)
{
    std::vector<DxfRoomShape> shapes;
    for (const AcDbEntity& entity : entities) {
        if (entity.isPolyline() && isOnRoomLayer(entity)) {
            const auto vertices = categories.vertices(entity);
            // A polyline has no attributes to read here, so label and height stay empty and 0
            // until the joiner adds a room name insert's.
            shapes.push_back({ { vertices.begin(), vertices.end() }, QString(), 0.0 });
        }
    }
    return shapes;
}

// The block's line end points moved to the insertion point, up to the first line that leaves the plane
// of the first one. Scale and rotation of the INSERT are not applied.
std::vector<DxfPoint2D> getCorners(const std::vector<DxfLine>& lines, double x, double y)
{
    std::vector<DxfPoint2D> corners;
    for (const DxfLine& line : lines) {
        // The heights are compared exactly, and the first difference ends the outline: end points
        // at z 0, 0, 0, 0, 3, 0 give four corners.
        if (line.end.z != lines.front().end.z)
            break;
        // With the insert at (10, 20), a line ending at (4, 3) gives the corner (14, 23).
        corners.push_back({ x + line.end.x, y + line.end.y });
    }
    return corners;
}

// Room outlines drawn as block inserts, and the room name inserts, from the INSERTs on the room layers.
void parseRoomInserts(const GroupCodeCategories& categories, const LayerMatcher& isOnRoomLayer,
    const DxfBlockMap& blocks, const std::vector<AcDbEntity>& entities, std::vector<DxfRoomShape>& shapes,
    std::vector<DxfRoomMetadata>& metadata)
{
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const AcDbEntity& entity = entities[i];
        if (!entity.isInsert() || !isOnRoomLayer(entity))
            continue;
        // The loop runs over indices because the attribute search needs the insert's place in the
        // list, not just the insert.
        const BlockAttributes attributes = BlockAttributes::findAttributes(categories, entities, i);
        if (attributes.has(DxfAttributeTag::roomName)) {
            metadata.push_back({ textOf(attributes.getStringValue(DxfAttributeTag::roomName)),
                attributes.getNumber(DxfAttributeTag::roomHeight),
                attributes.getNumber(DxfAttributeTag::mountingHeight), { entity.x, entity.y } });
            // A room name insert is never an outline as well, even if its block has lines.
            continue;
        }
        // The block is looked up by the text of the insert's own handle, not by a block name; an
        // insert without an entry adds no outline.
        const auto block = blocks.find(categories.text(entity.handle));
        if (block == blocks.end())
            continue;
        auto corners = getCorners(block->second.lines, entity.x, entity.y);
        if (corners.size() >= minimumCorners)
            shapes.push_back({ std::move(corners), textOf(attributes.getStringValue(DxfAttributeTag::label)),
                attributes.getNumber(DxfAttributeTag::roomHeight) });
    }
}

} // namespace

RoomParser::Parts RoomParser::collect(
    const GroupCodeCategories& categories, const DxfBlockMap& blocks, const std::vector<AcDbEntity>& entities)
{
    // Both passes share one matcher, so a layer name tested for the polylines is not tested again
    // for the inserts.
    const LayerMatcher isOnRoomLayer(categories, dxf_layers::room);
    Parts parts { parsePolyRooms(categories, isOnRoomLayer, entities), {} };
    // Appends to the polyline shapes, so block outlines come after them. The joiner serves
    // outlines in order, so where two overlap, a polyline takes the devices before a block outline
    // does.
    parseRoomInserts(categories, isOnRoomLayer, blocks, entities, parts.shapes, parts.metadata);
    return parts;
}

std::vector<DxfRoom> RoomParser::join(Parts parts, std::vector<DxfDevice> devices)
{
    return DxfRoomJoiner::join(std::move(parts.shapes), std::move(parts.metadata), std::move(devices));
}

} // namespace infra
