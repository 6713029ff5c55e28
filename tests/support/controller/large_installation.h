#pragma once

#include "support/controller/simulated_controller.h"

namespace test {

// The size of a large installation, and how its parts relate.
struct LargeInstallationSize
{
    int daliLines = 64;
    // Spread evenly over the lines.
    int lights = 4096;
    // Each group takes the next lights in turn, so every light is in one group.
    int groups = 256;
    int scenes = 128;
    // Groups each scene sets; each group's scenes follow from it.
    int groupsPerScene = 8;
    // Half motion sensors, half push-buttons (on 4-input couplers), spread over the lines.
    int sensorsAndPushButtons = 512;
    int floors = 10;
    int roomsPerFloor = 200;
    // Spread evenly over the rooms; the first ones hold the lights, sensors and push-buttons, one each,
    // except the first line's lights, which are not placed yet (their positions stay empty).
    int devicePositions = 20000;
};

// A generated large installation on the simulated controller: DALI lines (the lanes of Ethernet gateways of
// two lanes each, each line with its last bus scan) with their lights, motion sensors and push-button
// couplers, groups with their automatic light and motion-sensor controls (linked, each with its sensor
// group), so that reading them creates nothing, scenes over the groups at levels of their own, each
// push-button dimming a group, 16 schedules, four device types, one building of floors and rooms whose
// positions hold the devices (each room lists the groups of its lights), and the light-management behaviour
// on top. The controller's system resources are expected to be installed too.
void installLargeInstallation(SimulatedController& controller, const LargeInstallationSize& size = {});

} // namespace test
