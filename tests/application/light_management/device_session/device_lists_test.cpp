/*
 * Checks the holders that list, count, look up and delete devices in a session against a test
 * controller, through a shared log of their states and of the requests sent. A deletion works
 * through its devices one request at a time, and the list and count then reload by themselves,
 * which is why this fixture's complete() also settles. Tests that compare only later effects empty
 * the log first, as the fixture leaves the holders' initial states in it. The last test needs no
 * session and checks the index inside a loaded state.
 */
#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "application/light_management/device_interfaces_management/gateway_update_cubit.h"
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "application/light_management/device_management/delete_devices_cubit.h"
#include "application/light_management/device_management/get_device_count_cubit.h"
#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "device_session_fixture.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "support/light_management/update_summary.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

using domain::PhysicalDeviceValue;
using test::Fault;
using test::runTask;

// The lights by their first logical id, or the state's text form.
QString lightsOf(const app::GetPhysicalDevicesState& state)
{
    // The loaded list becomes a line such as "lights l3 l4 v1"; other states keep their general
    // text.
    if (const auto* loaded = std::get_if<app::GetPhysicalDevicesLoaded>(&state))
        return QStringLiteral("lights ") + test::light_management::firstLogicalIds(loaded->lights);
    return foundation::textOf(state);
}

// How many of the state's devices its index finds by their id.
qsizetype foundById(const app::GetLogicalDevicesLoaded& state)
{
    // Equal to the number of devices exactly when the index covers the whole state, so a stale or
    // incomplete index shows up as a smaller number.
    return std::ranges::count_if(state.devices, [&state](const domain::LogicalDeviceValue& device) {
        return state.index.firstOf({ device->id() }).has_value();
    });
}

// Builds the log entry expected for one deletion. It is compared as plain text, so the question
// mark stays unescaped, unlike in the patterns given to failFirst.
QString deleting(const char* id)
{
    return QStringLiteral("request: DELETE rest/devices/lights?deviceId=") + QLatin1String(id);
}

class DeviceListsTest : public test::light_management::DeviceSessionFixture
{
protected:
    void SetUp() override
    {
        DeviceSessionFixture::SetUp();
        // An assertion that failed in the base SetUp does not stop this one by itself.
        if (HasFatalFailure())
            return;
        devices = get<app::GetPhysicalDevicesCubit>();
        count = get<app::GetDeviceCountCubit>();
        deletion = get<app::DeleteDevicesCubit>();
        // Each watch logs the holder's current state at once. Nothing empties the log here, so a
        // test that does not call take() finds the initial state as its first entry.
        log.watch(QStringLiteral("devices"), *devices, lightsOf);
        log.watch(QStringLiteral("count"), *count);
        log.watch(
            QStringLiteral("delete"), *deletion, test::light_management::updateSummary<PhysicalDeviceValue>);
    }

    // Runs the call and then waits for what it sets off, such as the reload of list and count
    // after a deletion. If the call fails or throws, the assertion returns before the wait and the
    // test goes on.
    void complete(QCoro::Task<> call)
    {
        const auto outcome = runTask(std::move(call), std::chrono::seconds(30));
        ASSERT_TRUE(outcome.finished && !outcome.threw());
        settle();
    }

    QStringList lines(const char* prefix) const { return log.linesStartingWith(QLatin1String(prefix)); }

    std::shared_ptr<app::GetPhysicalDevicesCubit> devices;
    std::shared_ptr<app::GetDeviceCountCubit> count;
    std::shared_ptr<app::DeleteDevicesCubit> deletion;
};

// The first load shows loading; later ones replace the list when read. Virtual lights come last.
TEST_F(DeviceListsTest, LoadsLightsWithTheVirtualLightsLast)
{
    complete(devices->getDevices());
    complete(devices->getDevices());

    // Two loads give only three entries: the second shows no loading state, and its list, equal to
    // the first, adds no line.
    EXPECT_EQ(lines("devices: "),
        QStringList({ "devices: GetPhysicalDevicesInitial()", "devices: GetPhysicalDevicesLoading()",
            "devices: lights l1 l2 l3 l4 l6 l7 v1" }));
}

// One deletion and everything it should leave in the log. The expected texts are complete log
// lines including their prefix.
struct DeletionCase
{
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<const char*> deleted;
    // The device whose deletion the controller refuses, if any.
    const char* refused;
    // The DELETE requests in the order they must be sent, ending with the refused one.
    QStringList requested;
    QString end;
    QString devices;
    QString count;
};

class DeletionTest : public DeviceListsTest, public ::testing::WithParamInterface<DeletionCase>
{
};

// A refused deletion stops there: the devices before it stay deleted and those after it are never asked
// for. Either way the list and the count show what the controller holds.
TEST_P(DeletionTest, TheListAndTheCountShowWhatTheControllerHolds)
{
    const DeletionCase& row = GetParam();
    complete(devices->getDevices());
    complete(count->getDeviceCount());
    domain::PhysicalDeviceSet chosen;
    // The devices are looked up and inserted one by one in the row's order. Each id must exist,
    // since the result is dereferenced unchecked.
    for (const char* id : row.deleted)
        chosen.insert(*physical({ id }).begin());
    if (row.refused) {
        controller->failFirst(
            "DELETE", QStringLiteral("rest/devices/lights\\?deviceId=") + QLatin1String(row.refused), 500);
    }
    // The ids are read back from the set, so the expected in-progress line follows the set's own
    // order.
    QStringList chosenIds;
    for (const PhysicalDeviceValue& device : chosen)
        chosenIds.append(device->id());
    log.take();

    complete(deletion->deleteDevices(chosen));

    // In secondRefused, l1, l2 and l3 are chosen and l2 is refused: requests go out for l1 and l2
    // only, and the list afterwards still holds l2 and l3.
    EXPECT_EQ(writes(), row.requested);
    EXPECT_EQ(lines("delete: "),
        QStringList({ "delete: UpdateInProgress<PhysicalDevice> " + chosenIds.join(u','), row.end }));
    EXPECT_EQ(lines("devices: "), QStringList({ "devices: GetPhysicalDevicesLoading()", row.devices }));
    // The count is read separately from the list and is one higher here: after two deletions five
    // lights are listed and six counted, after one deletion six and seven.
    EXPECT_EQ(lines("count: "), QStringList({ "count: GetDeviceCountLoading()", row.count }));
}

INSTANTIATE_TEST_SUITE_P(Deletions, DeletionTest,
    ::testing::Values(
        DeletionCase { "allDeleted", { "l1", "l2" }, nullptr, { deleting("l1"), deleting("l2") },
            "delete: DeletePhysicalDevicesFinished all", "devices: lights l3 l4 l6 l7 v1",
            "count: GetDeviceCountLoaded(count: PhysicalDeviceCount(lights: 6, sensors: 6, "
            "switches: 5))" },
        DeletionCase { "secondRefused", { "l1", "l2", "l3" }, "l2", { deleting("l1"), deleting("l2") },
            "delete: UpdateFailure<PhysicalDevice> DomainError.technicalError",
            "devices: lights l2 l3 l4 l6 l7 v1",
            "count: GetDeviceCountLoaded(count: PhysicalDeviceCount(lights: 7, sensors: 6, switches: 5))" }),
    [](const auto& info) { return std::string(info.param.name); });

// While a deletion runs, another one is ignored; a refusal of the controller is a rights failure.
TEST_F(DeviceListsTest, ADeletionDuringADeletionSendsNothingAndARefusalIsARightsFailure)
{
    const domain::PhysicalDeviceSet first = physical({ "l1" });
    const domain::PhysicalDeviceSet second = physical({ "l2" });
    // A status of 403 becomes insufficientRights, whereas the 500 used for the refused deletion
    // above becomes technicalError.
    controller->failFirst("DELETE", QStringLiteral("rest/devices/lights\\?deviceId=l1"), 403);
    log.take();

    // The task starts as soon as it is called and runs to its first wait, so the first deletion is
    // already in progress when the second is asked for. It has to be kept and completed below.
    auto running = deletion->deleteDevices(first);
    complete(deletion->deleteDevices(second));
    complete(std::move(running));

    EXPECT_EQ(writes(), QStringList({ deleting("l1") }));
    // Entry 0 is the in-progress state of the first deletion, entry 1 its end.
    EXPECT_EQ(lines("delete: ").value(1),
        QStringLiteral("delete: UpdateFailure<PhysicalDevice> DomainError.insufficientRights"));
}

// A read that is never answered fails the reload; the next one shows the devices again.
TEST_F(DeviceListsTest, AReloadWithoutAnAnswerFailsAndTheNextOneRecovers)
{
    complete(devices->getDevices());
    // Every try of the read.
    for (int tries = 0; tries < 3; ++tries)
        controller->failFirst("GET", QStringLiteral("rest/devices/lights"), Fault::neverAnswer);
    log.take();

    // This one reload uses up all three unanswered reads registered above, so the next reload gets
    // its answer. Neither logs a loading state.
    complete(devices->reloadDevices());
    complete(devices->reloadDevices());

    EXPECT_EQ(lines("devices: "),
        QStringList({ "devices: GetPhysicalDevicesFailure(error: DomainError.technicalError)",
            "devices: lights l1 l2 l3 l4 l6 l7 v1" }));
}

// The device that carries a logical device; once no device carries it, the look-up answers none and the
// push-button's assignment gets a configuration failure.
TEST_F(DeviceListsTest, FindsTheDeviceThatCarriesALogicalDevice)
{
    const domain::BasicSwitch coupled = *(*logical({ "s11" }).begin()).as<domain::BasicSwitch>();
    // Taken before its device is deleted below, so the test still has a switch to ask for once no
    // device carries it.
    const domain::BasicSwitch removed = *(*logical({ "s21" }).begin()).as<domain::BasicSwitch>();
    const PhysicalDeviceValue coupler = *physical({ "s1" }).begin();
    // Deletes through the repository and not through the deletion holder; the log is emptied
    // afterwards, so this step leaves no trace in the comparison.
    ASSERT_FALSE(
        runTask(get<domain::PhysicalDeviceRepository>()->deleteDevice(*physical({ "s21" }).begin())).threw());
    log.take();

    // These two look-ups hand back their answer and emit no state, so the four entries expected
    // below come from the two calls that follow.
    const auto carried = runTask(devices->getPhysicalDeviceByLogicalDeviceId(QStringLiteral("s11")));
    const auto uncarried = runTask(devices->getPhysicalDeviceByLogicalDeviceId(QStringLiteral("s21")));
    complete(devices->getPhysicalDeviceFromLogicalDevice(coupled));
    complete(devices->getPhysicalDeviceFromLogicalDevice(removed));

    EXPECT_EQ(carried.value, std::optional<std::optional<PhysicalDeviceValue>>(coupler));
    // The outer optional says that the task gave a result, the inner one that a device was found.
    // The inner empty value is spelled out because a bare nullopt would mean that there was no
    // result at all.
    EXPECT_EQ(uncarried.value,
        std::optional<std::optional<PhysicalDeviceValue>>(std::optional<PhysicalDeviceValue>()));
    EXPECT_EQ(lines("devices: "),
        QStringList({ "devices: GetPhysicalDevicesLoading()",
            "devices: GetPhysicalDevicesLoadedPhysicalDeviceWithLogicalDevice(physicalDevice: "
                + coupler->toString() + ", logicalDevice: " + coupled.toString() + u')',
            "devices: GetPhysicalDevicesLoading()",
            "devices: GetPhysicalDevicesFailure(error: DomainError.wrongConfiguration)" }));
}

// Logical devices reload on every finished or failed change of them.
TEST_F(DeviceListsTest, LogicalDevicesReloadAfterAChangeOfThem)
{
    const auto logicalDevices = get<app::GetLogicalDevicesCubit>();
    // Logs the number of devices next to the number the index finds, so "22 devices, 22 found by
    // id" shows that a reloaded state carries a complete index.
    log.watch(QStringLiteral("logical"), *logicalDevices, [](const app::GetLogicalDevicesState& state) {
        const auto* loaded = std::get_if<app::GetLogicalDevicesLoaded>(&state);
        return loaded
            ? QStringLiteral("%1 devices, %2 found by id").arg(loaded->devices.size()).arg(foundById(*loaded))
            : foundation::textOf(state);
    });

    // No load is called in this test: the event on the bus alone has to bring the holder from its
    // initial state to the loaded one.
    bus->fire(app::UpdateFinished<domain::LogicalDeviceValue>::allDataAffected());
    settle();

    EXPECT_EQ(lines("logical: "),
        QStringList({ "logical: GetLogicalDevicesInitial()", "logical: GetLogicalDevicesLoading()",
            "logical: 22 devices, 22 found by id" }));
}

// Each screen of a login gets holders of its own; the identification holder is one for the whole login.
TEST_F(DeviceListsTest, EachReadGivesAFreshHolderButOneIdentificationHolderPerLogin)
{
    // Asks twice for the same type and compares the pointers. Both results live until the
    // comparison is done, so a second holder cannot reuse the address of the first. The
    // type_identity argument only carries the type into the lambda.
    const auto fresh
        = [this]<typename Holder>(std::type_identity<Holder>) { return get<Holder>() != get<Holder>(); };

    EXPECT_TRUE(fresh(std::type_identity<app::GetPhysicalDevicesCubit>()));
    EXPECT_TRUE(fresh(std::type_identity<app::GetLogicalDevicesCubit>()));
    EXPECT_TRUE(fresh(std::type_identity<app::GetDeviceCountCubit>()));
    EXPECT_TRUE(fresh(std::type_identity<app::DeleteDevicesCubit>()));
    EXPECT_TRUE(fresh(std::type_identity<app::GetDeviceInterfaceCubit>()));
    EXPECT_TRUE(fresh(std::type_identity<app::DeviceInterfaceManagementBloc>()));
    EXPECT_TRUE(fresh(std::type_identity<app::GatewayUpdateCubit>()));
    EXPECT_FALSE(fresh(std::type_identity<app::IdentifyDevicesCubit>()));
}

// A loaded state's index is the one of its own devices, also in a copy and after a move: each device is found
// by its id, and no other.
TEST(LogicalDevicesLoadedTest, TheIndexFindsTheStatesOwnDevicesThroughCopiesAndMoves)
{
    app::GetLogicalDevicesLoaded original(foundation::OrderedSet<domain::LogicalDeviceValue> {
        domain::Light("l1", domain::Name(), domain::LightType::dimmableLight),
        domain::Light("l2", domain::Name(), domain::LightType::onOffLight) });
    // The copy has to be made before the move on the next line, which gives up the original's
    // content.
    const app::GetLogicalDevicesLoaded copy = original;
    const app::GetLogicalDevicesLoaded moved = std::move(original);
    const app::GetLogicalDevicesLoaded other(foundation::OrderedSet<domain::LogicalDeviceValue> {
        domain::Light("l3", domain::Name(), domain::LightType::onOffLight) });
    for (const app::GetLogicalDevicesLoaded* state : { &copy, &moved }) {
        EXPECT_EQ(foundById(*state), 2);
        // The expected device is taken from the same state's own set, where l2 comes second, so
        // the index must answer with that state's device.
        EXPECT_EQ(state->index.firstOf({ QStringLiteral("l2") }),
            std::optional(*std::next(state->devices.begin())));
        // l3 exists only in the third state, so an index that answered for ids outside its own
        // devices would be caught here.
        EXPECT_FALSE(state->index.firstOf({ QStringLiteral("l3") }).has_value());
    }
    EXPECT_EQ(copy, moved);
    EXPECT_NE(copy, other);
}

} // namespace
