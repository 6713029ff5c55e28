#include "infrastructure/light_management/dxf_import/parser/room_parser.h"

#include "infrastructure/light_management/dxf_import/parser/block_attributes.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_layers.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room_metadata.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room_shape.h"
#include "infrastructure/light_management/dxf_import/parser/layer_matcher.h"
#include "infrastructure/light_management/dxf_import/parser/poly_checker.h"

#include <algorithm>
#include <limits>

namespace infra {

namespace {

constexpr std::size_t minimumCorners = 3;

QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<DxfRoomShape> parsePolyRooms(
    const LayerMatcher& isOnRoomLayer, const std::vector<AcDbEntity>& entities)
{
    std::vector<DxfRoomShape> shapes;
    for (const AcDbEntity& entity : entities) {
        if (entity.isPolyline() && isOnRoomLayer(entity))
            shapes.push_back({ entity.vertices, QString(), 0.0 });
    }
    return shapes;
}

// The block's line end points moved to the insertion point, up to the first line that leaves the plane
// of the first one. Scale and rotation of the INSERT are not applied.
std::vector<DxfPoint2D> getCorners(const std::vector<DxfLine>& lines, double x, double y)
{
    std::vector<DxfPoint2D> corners;
    for (const DxfLine& line : lines) {
        if (line.end.z != lines.front().end.z)
            break;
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
        const BlockAttributes attributes = BlockAttributes::findAttributes(categories, entities, i);
        if (attributes.has(DxfAttributeTag::roomName)) {
            metadata.push_back({ textOf(attributes.getStringValue(DxfAttributeTag::roomName)),
                attributes.getNumber(DxfAttributeTag::roomHeight),
                attributes.getNumber(DxfAttributeTag::mountingHeight), { entity.x, entity.y } });
            continue;
        }
        const auto block = blocks.find(categories.text(entity.handle));
        if (block == blocks.end())
            continue;
        auto corners = getCorners(block->second.lines, entity.x, entity.y);
        if (corners.size() >= minimumCorners)
            shapes.push_back({ std::move(corners), textOf(attributes.getStringValue(DxfAttributeTag::label)),
                attributes.getNumber(DxfAttributeTag::roomHeight) });
    }
}

DxfPoint2D positionOf(const DxfDevice& device)
{
    return device.position();
}

DxfPoint2D positionOf(const DxfRoomMetadata& metadata)
{
    return metadata.position;
}

// A quick test for points that the ray cast cannot count as inside: below or above every corner, or right
// of every corner (no edge can cross their ray). Left of every corner is not enough, as the ray cast counts
// some points on the level of a corner there.
class OutsideTest
{
public:
    explicit OutsideTest(const std::vector<DxfPoint2D>& corners)
    {
        for (const DxfPoint2D corner : corners) {
            m_minY = std::min(m_minY, corner.y);
            m_maxY = std::max(m_maxY, corner.y);
            m_maxX = std::max(m_maxX, corner.x);
        }
    }

    bool operator()(DxfPoint2D point) const
    {
        return point.y < m_minY || point.y > m_maxY || point.x > m_maxX;
    }

private:
    double m_minY = std::numeric_limits<double>::infinity();
    double m_maxY = -std::numeric_limits<double>::infinity();
    double m_maxX = -std::numeric_limits<double>::infinity();
};

// Takes out of `items` those inside the corners, scanning from the last item to the first; with `onlyFirst`
// the scan stops at the first one found.
template <typename T>
std::vector<T> takeInShape(std::vector<T>& items, const std::vector<DxfPoint2D>& corners, bool onlyFirst)
{
    const OutsideTest isOutside(corners);
    std::vector<T> taken;
    std::vector<bool> isTaken(items.size(), false);
    for (std::size_t i = items.size(); i-- > 0;) {
        const DxfPoint2D position = positionOf(items[i]);
        if (isOutside(position) || !PolyChecker::isPointInPolygon(position, corners))
            continue;
        taken.push_back(items[i]);
        isTaken[i] = true;
        if (onlyFirst)
            break;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!isTaken[i])
            items[kept++] = std::move(items[i]);
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
    return taken;
}

} // namespace

std::vector<DxfRoom> RoomParser::parse(const GroupCodeCategories& categories, const DxfBlockMap& blocks,
    const std::vector<AcDbEntity>& entities, std::vector<DxfDevice> devices)
{
    const LayerMatcher isOnRoomLayer(categories, dxf_layers::room);
    std::vector<DxfRoomShape> shapes = parsePolyRooms(isOnRoomLayer, entities);
    std::vector<DxfRoomMetadata> metadata;
    parseRoomInserts(categories, isOnRoomLayer, blocks, entities, shapes, metadata);

    std::vector<DxfRoom> rooms;
    for (DxfRoomShape& shape : shapes) {
        const std::vector<DxfRoomMetadata> name = takeInShape(metadata, shape.corners, true);
        std::vector<DxfDevice> inside = takeInShape(devices, shape.corners, false);
        const QString label = name.empty() ? shape.label : name.front().roomName;
        if (label.isEmpty())
            continue;
        const double height = name.empty() ? shape.height : name.front().roomHeight;
        rooms.push_back({ label, height, std::move(shape.corners), std::move(inside) });
    }
    return rooms;
}

} // namespace infra
