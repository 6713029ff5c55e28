#pragma once

#include "support/controller/simulated_controller.h"

#include <map>
#include <string>
#include <vector>

namespace test::light_management {

// What a test changes of the assignment installation.
struct AssignmentInstallationShape
{
    // Position id: the logical device ids placed there at the start.
    std::map<std::string, std::vector<std::string>> placements = {};
    // Dimmable lights "x1", "x2", ... appended to line 1, each on its own DALI address.
    int extraLights = 0;
    // Rooms "rx1", "rx2", ... appended to the floor, each with an outline and one empty light position.
    int extraRooms = 0;
};

// The installation of the device-assignment tests on the simulated controller.
//
// Two serial DALI lines, each with a broadcast light at the line's DALI broadcast address ("bc1", "bc2":
// device id "16bit254", composed by the controller, so no luminaire of the line). Line 1 holds the on/off
// light "la", the dimmable light "lb" and the tunable-white luminaire "lc"/"lcw" (two lights on one
// technology URL) on the DALI addresses 1, 2 and 3, the motion sensor "ss" (10) and the push-button "pb"
// (20). Line 2 holds the virtual light "v1" over the channels "l21" (cold) and "l22" (warm).
// The group "g1" Hall holds la, lb, lc and lcw.
// Structure: the building "b1" Plant with the floor "f1" Hall: the room "r1" Workshop, outline 6 m x 4 m
// at (0, 0), with the light positions "dp1" (1, 1), "dp2" (3, 1), "dp3" (5, 1), the sensor position "dp4"
// (1, 3) and the push-button position "dp5" (5, 3); the room "r2" Store without outline or positions; the
// room "r3" Office, outline 4 m x 4 m at (6, 0), with the light position "dp6" (8, 2). Every position is
// empty unless the shape places devices.
void installAssignmentInstallation(SimulatedController& controller, const AssignmentInstallationShape& shape);

} // namespace test::light_management
