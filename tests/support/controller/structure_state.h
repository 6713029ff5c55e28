#pragma once

#include "support/controller/simulated_controller.h"

namespace test {

// The building structure as the controller keeps it: the projects under "rest/devices/structures/", each a
// tree of floors, rooms and device positions, addressed level by level by path. A POST to a level's path
// creates a child (its empty ids and those of everything in it are given new ones, others kept), a PUT
// changes the level's own fields (a room's also its device positions, matched by id), a DELETE removes it;
// a room's device position goes by DELETE with "?devicePositionId=". Install before the generic writes.
void installStructureState(SimulatedController& controller);

} // namespace test
