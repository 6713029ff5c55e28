#pragma once

#include "support/controller/simulated_controller.h"

namespace test {

// A realistic installation on the simulated controller, read from the JSON files of
// support/controller/installation/ (each holds "resources", objects by path, and "statuses", paths that
// answer GET with that status), with the light-management behaviour on top.
//
// Devices: two DALI lines, "uart__dev_ttyAPP0" and "eth_0a1b2c_9001"; the dimmable "l1", the on/off "l2"
// (unreachable), the emergency light "l3" (lamp failure); the tunable-white luminaire "l4"/"l5" (two lights,
// one technology URL); the cluster light "lc1"; the virtual light "v1" with the channels "l6" and "l7"; the
// multi-sensor "ms1" (light) and "ms2" (motion, detecting) sharing an extended device id; the light sensors
// "ls1" (diffuse) and "ls12" (spot, described) on one technology URL; "ls13", whose technology URL answers
// 404, and "ls14", answering 401; the presence sensor "pd1" without technology information; the "DALI
// broadcast sensor"; the 4-input coupler "s1", "s11", "s12", "s13"; the controller's own "button"; the
// broadcast push-button "bpb"; the push-buttons "s20" and "s21" without technology URL.
// Automation: "s1" calls the scenes "sc1" and "sc2" through the switch caller "c1"; "s11" touch-dims "g1"
// and "g2" ("td11"), "s12" colour-touch-dims "g2" ("ctd12"), "s13" switches "g1" ("td13", no dimming); the
// broadcast touch-dim module "tmb" drives "g1"; the sensor groups "msg1" (ms2) and "lsg1" (ls12,
// "measureValue" 420). The group list is empty.
// Schedules: "ss1" "Workdays" (active; 07:05 Monday to Friday calls "sc1", sunset +15 min every day "sc2"),
// "ss2" "  Weekend  " (inactive; 09:30 Saturday "sc1" and Sunday "sc3", an event on a day of the year only,
// sunrise every day "sc1"), and the relative sequencer "ss3", which is no schedule.
// Structure: the device types 0 to 2 and the building "b1" "Head office": floor "f1" " Ground floor " with
// the rooms "r1" Office (positions "dp1": l1 and ms2; "dp2": s11 of the unknown type 7) and "r2" Meeting
// room ("dp3": l2; "dp4": ls12), floor "f2" First floor with "r3" Corridor ("dp5": l4); floors and rooms
// are stored in the reverse of their sort order.
void installRealisticInstallation(SimulatedController& controller);

// On top of the installation, its groups and scenes (groups.json); "tmb" then drives "g1" and "g3".
// Groups: the dimmable "g1" Office (l1, emergency light l3, tag "icon=desk", no colour; level 200; in the
// scenes "sc1" and "sc2"), whose active automatic light control "alc1" reads "lsg1" and whose inactive
// motion sensor control "msc1" reads "msg1" (its memory of "sc1" active); the colour group "g2" Meeting
// room (l4, l5, colour 2, 4010 K; in "sc1" and, at a fixed 3000 K, "sc2") with the HCL sequencers "hcl1"
// (inactive) and "hcl2" (active); the on/off group "g3" Corridor (l2, tags "color=5" and "zone: north"; in
// all three scenes), driven only by the broadcast module; the colour group "g4" " Storage " without devices
// (tag "color: blue"). The other controls and sensor groups of the groups are created by the first lookup of
// their automation. Default scene: "sc2".
void installRealisticGroupsAndScenes(SimulatedController& controller);

// The installation with its groups and scenes, and the schedules of the installation's module list kept.
void installRealisticScheduledInstallation(SimulatedController& controller);

} // namespace test
