/*
 * Builds the rooms by giving each outline, in list order, one name insert and the devices inside
 * it. Names and devices each get a grid whose indices match their list, so a grid index leads
 * straight back to the item. Both grids are shared by all outlines: what one outline takes, a
 * later overlapping one no longer gets.
 */
#include "infrastructure/light_management/dxf_import/parser/dxf_room_joiner.h"

#include "infrastructure/light_management/dxf_import/parser/dxf_point_grid.h"
#include "infrastructure/light_management/dxf_import/parser/poly_checker.h"

#include <algorithm>
#include <functional>

namespace infra {

namespace {

DxfPoint2D positionOf(const DxfDevice& device)
{
    return device.position();
}

DxfPoint2D positionOf(const DxfRoomMetadata& metadata)
{
    return metadata.position;
}

template <typename T> std::vector<DxfPoint2D> positionsOf(const std::vector<T>& items)
{
    std::vector<DxfPoint2D> positions;
    positions.reserve(items.size());
    for (const T& item : items)
        positions.push_back(positionOf(item));
    return positions;
}

// The points inside the corners that no earlier outline took, last in list order first; with `onlyFirst`
// just the first of them. They are taken out of the grid.
void takeInShape(DxfPointGrid& grid, const ShapeReach& reach, const std::vector<DxfPoint2D>& corners,
    bool onlyFirst, std::vector<DxfPointGrid::Index>& found, std::vector<DxfPointGrid::Index>& taken)
{
    found.clear();
    taken.clear();
    grid.collect(reach, found);
    // The grid returns candidates in no set order; sorting makes the result repeatable. With names
    // 2 and 5 both inside, 5 is taken and 2 stays free for a later outline.
    std::sort(found.begin(), found.end(), std::greater<>());
    for (const DxfPointGrid::Index i : found) {
        if (!PolyChecker::isPointInPolygon(grid.point(i), corners))
            continue;
        grid.take(i);
        taken.push_back(i);
        if (onlyFirst)
            return;
    }
}

} // namespace

std::vector<DxfRoom> DxfRoomJoiner::join(
    std::vector<DxfRoomShape> shapes, std::vector<DxfRoomMetadata> metadata, std::vector<DxfDevice> devices)
{
    DxfPointGrid names(positionsOf(metadata));
    DxfPointGrid devicePoints(positionsOf(devices));
    ShapeReach reach;
    std::vector<DxfPointGrid::Index> found;
    std::vector<DxfPointGrid::Index> taken;
    std::vector<DxfRoom> rooms;
    for (DxfRoomShape& shape : shapes) {
        reach.measure(shape.corners);
        takeInShape(names, reach, shape.corners, true, found, taken);
        const DxfRoomMetadata* name = taken.empty() ? nullptr : &metadata[taken.front()];
        takeInShape(devicePoints, reach, shape.corners, false, found, taken);
        const QString& label = name ? name->roomName : shape.label;
        // An outline without a label yields no room, yet the name and devices it took stay taken.
        if (label.isEmpty())
            continue;
        std::vector<DxfDevice> inside;
        inside.reserve(taken.size());
        for (const DxfPointGrid::Index i : taken)
            inside.push_back(devices[i]);
        // The corners are moved out only here, after both searches have used them.
        rooms.push_back(
            { label, name ? name->roomHeight : shape.height, std::move(shape.corners), std::move(inside) });
    }
    return rooms;
}

} // namespace infra
