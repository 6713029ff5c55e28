/*
 * Connects the assignment installation to a logged-in test session and turns its results into
 * short strings that tests can compare. Setup loads the initial repositories after the login. From
 * then on a test can look at both sides: the holder's state, formatted as one line per state, and
 * the placements read directly from the simulated controller's store.
 */
#include "assignment_session_fixture.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "support/run_task.h"

namespace test::light_management {
namespace {

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

// A fatal assertion in the base SetUp() returns only from that function, so the check is needed to
// stop here before the session is used. The load must finish within 20 seconds without throwing.
void AssignmentSessionFixture::SetUp()
{
    LoggedInFixture::SetUp();
    if (HasFatalFailure())
        return;
    const auto loaded = runTask(get<domain::QuorvaneInitialRepoLoader>()->load(), std::chrono::seconds(20));
    ASSERT_TRUE(loaded.finished && !loaded.threw());
    log.take();
}

void AssignmentSessionFixture::installInstallation()
{
    installAssignmentInstallation(*controller, shape);
}

std::shared_ptr<app::DeviceAssignmentsCubit> AssignmentSessionFixture::watchedAssignments()
{
    auto assignments = get<app::DeviceAssignmentsCubit>();
    log.watch(QStringLiteral("assignments"), *assignments, assignmentsLine);
    return assignments;
}

// Matches any logical id of a device, so a luminaire is found by each of its lights. Throws
// std::out_of_range if none matches, for example once the device has been placed.
domain::PhysicalDeviceValue AssignmentSessionFixture::unplaced(
    const app::DeviceAssignmentsCubit& assignments, const char* id) const
{
    for (const domain::PhysicalDeviceValue& device : assignments.state().devices()) {
        if (device->logicalDeviceIds().contains(QString::fromUtf8(id)))
            return device;
    }
    throw std::out_of_range(std::string("no unplaced device carries ") + id);
}

QStringList AssignmentSessionFixture::placementsOnController()
{
    QStringList placements;
    // Reads the stored tree rather than the application's state, so the result shows what reached
    // the controller.
    const auto structures = controller->resources().get(QStringLiteral("rest/devices/structures/"));
    for (const auto& project : (*structures)["projects"]) {
        for (const auto& floor : project["floors"]) {
            for (const auto& room : floor["rooms"]) {
                for (const auto& position : room["devicePositions"]) {
                    if (position["devices"].empty())
                        continue;
                    QStringList devices;
                    // Keeps the last path segment: rest/devices/lights/la becomes la.
                    for (const auto& path : position["devices"])
                        devices.append(QString::fromStdString(path.get<std::string>()).section(u'/', -1));
                    // A position with both coordinates at -1 is named after its room, so la in
                    // such a position of r2 gives "r2 virtual: la".
                    const bool isVirtual = position["positionx"] == -1 && position["positiony"] == -1;
                    const QString name = isVirtual
                        ? QString::fromStdString(room["id"].get<std::string>()) + QStringLiteral(" virtual")
                        : QString::fromStdString(position["id"].get<std::string>());
                    placements.append(name + QStringLiteral(": ") + devices.join(u' '));
                }
            }
        }
    }
    return placements;
}

QStringList AssignmentSessionFixture::stateLines() const
{
    QStringList lines = log.lines();
    lines.removeIf([](const QString& line) { return line.startsWith(u"request: "); });
    return lines;
}

QString failureOf(const TaskOutcome<void>& outcome)
{
    // Checked first, since an unfinished task has no result to rethrow; a timeout thus reads
    // "unfinished" and not "none".
    if (!outcome.finished)
        return QStringLiteral("unfinished");
    try {
        outcome.rethrow();
    } catch (const domain::DomainErrorException& error) {
        return foundation::textOf(error.error());
    } catch (...) {
        return QStringLiteral("other");
    }
    return QStringLiteral("none");
}

// A luminaire with several lights adds just one id. A device without logical ids shows as "?", and
// an empty set as "-".
QString deviceIds(const domain::PhysicalDeviceSet& devices)
{
    QStringList ids;
    for (const domain::PhysicalDeviceValue& device : devices)
        ids.append(device->logicalDeviceIds().isEmpty() ? QStringLiteral("?")
                                                        : device->logicalDeviceIds().values().front());
    return orDash(ids.join(u' '));
}

// The parts keep a fixed order, and empty ones show "-", so a line can be compared as a whole. The
// logical part names each light, so lc and lcw both appear there although their luminaire counts
// once under lights.
QString assignmentsLine(const app::DeviceAssignmentsState& state)
{
    QStringList logical;
    for (const domain::LogicalDeviceValue& device : state.logicalLights)
        logical.append(device->id());
    QStringList parts { QStringLiteral("lights ") + deviceIds(state.lights),
        QStringLiteral("sensors ") + deviceIds(state.sensors),
        QStringLiteral("switches ") + deviceIds(state.switches),
        QStringLiteral("selected ") + deviceIds(state.selectedDevices),
        QStringLiteral("placed ") + deviceIds(state.assignedDevices),
        QStringLiteral("logical ") + orDash(logical.join(u' ')),
        QStringLiteral("auto %1 %2").arg(state.autoplayActive ? u"on" : u"off").arg(state.autoplayIndex),
        orDash(state.selectedDeviceInterface ? state.selectedDeviceInterface->id() : QString()),
        QStringLiteral("lines %1").arg(state.deviceInterfacesCount) };
    if (state.isSingleSelectMode)
        parts.append(QStringLiteral("single"));
    return parts.join(QStringLiteral(" | "));
}

} // namespace test::light_management
