/*
 * Writes a light plan as DXF text, with the project properties in the header and each room as an
 * outline, a name insert with attributes, and its luminaires. dxf numbers the rooms from 1, and
 * room builds the handles of its entities from that number.
 */
#include "light_plan.h"

#include "support/dxf/dxf_plan_builder.h"

namespace test::light_management {
namespace {

DxfPairs header(const LightPlan& plan)
{
    return headerVariable("$ACADVER", 1, "AC1032") + headerVariable("$INSUNITS", 70, "6")
        + headerVariable("$AUTHOR", 1, plan.author) + customProperty("Projectnumber", plan.number)
        + customProperty("Projectname", plan.name) + customProperty("Floor", plan.floor)
        + customProperty("Description", plan.description);
}

DxfPairs room(const PlanRoom& room, const std::string& handle)
{
    const double right = room.x + room.width;
    const double top = room.y + room.depth;
    const std::string name = "N" + handle;
    // The attributes must follow their insert and end with the seqend.
    DxfPairs pairs = polyline("P" + handle, "om_QPL_Room",
                         { { room.x, room.y }, { right, room.y }, { right, top }, { room.x, top } })
        + insert(name, "om_QPL_Room_Names", "RNAME", room.x + 0.5, room.y + 0.5)
        + attrib(name + "a", name, "ROOMNAME", room.name) + attrib(name + "b", name, "ROOMHEIGHT", "3")
        + attrib(name + "c", name, "MOUNTINGHEIGHT", "2.5") + seqend(name + "d", name);
    // The x between the two numbers keeps handles apart: light 11 of room 1 is L1x11, light 1 of
    // room 11 is L11x1.
    int index = 0;
    for (const auto& [x, y] : room.luminaires)
        pairs = pairs
            + insert("L" + handle + "x" + std::to_string(++index), "om_QPL_Luminaire", "LUM", x, y, 2.5);
    return pairs;
}

} // namespace

QByteArray LightPlan::dxf() const
{
    DxfPairs entities;
    int index = 0;
    for (const PlanRoom& planRoom : rooms)
        entities = entities + room(planRoom, std::to_string(++index));
    return dxfText(section("HEADER", header(*this)) + section("ENTITIES", entities) + endOfFile());
}

} // namespace test::light_management
