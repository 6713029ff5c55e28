#pragma once

#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_cubit.h"
#include "assignment_installation.h"
#include "support/light_management/logged_in_fixture.h"
#include "support/run_task.h"

#include <QStringList>

namespace test::light_management {

// A logged-in session over the assignment installation (shaped by `shape` before SetUp), with the
// logical devices, buildings, groups and physical devices read as at a login.
class AssignmentSessionFixture : public LoggedInFixture
{
protected:
    void SetUp() override;
    void installInstallation() override;

    // A new device-assignment holder of the session, followed by the log as "assignments: ..." lines.
    std::shared_ptr<app::DeviceAssignmentsCubit> watchedAssignments();
    // The holder's unplaced device with this logical id.
    domain::PhysicalDeviceValue unplaced(
        const app::DeviceAssignmentsCubit& assignments, const char* id) const;
    // "dp1: la lb" for every position of the controller's buildings that holds devices, in tree order;
    // virtual positions are named "r2 virtual".
    QStringList placementsOnController();
    // The holder's lines without the requests.
    QStringList stateLines() const;

    AssignmentInstallationShape shape;
};

// "none" for a task that finished without failing, else the failure: "DomainError.unknown" or "other".
QString failureOf(const TaskOutcome<void>& outcome);

// "la lb v1": physical devices by their first logical id.
QString deviceIds(const domain::PhysicalDeviceSet& devices);

// "lights lc lb la | sensors ss | switches pb | selected lc | placed - | logical lc lcw lb la | auto on 1 |
// line1 | lines 0 | single": the unplaced lists, the selection, the placed devices, the logical lights,
// autoplay with its cursor, the selected line, the count of lines and, in single selection, "single".
QString assignmentsLine(const app::DeviceAssignmentsState& state);

} // namespace test::light_management
