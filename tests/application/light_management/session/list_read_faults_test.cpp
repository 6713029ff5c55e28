#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "application/light_management/device_management/get_device_count_cubit.h"
#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/quorvane_system/user_management/get_users_cubit.h"
#include "support/controller/device_interface_state.h"
#include "support/controller/system_resources.h"
#include "support/light_management/logged_in_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <variant>

namespace {

using test::Fault;
using test::SimulatedController;

// One list holder as the table drives it: its load, and where its state stands ("failed", "loaded" or
// anything else).
struct ListProbe
{
    std::function<QCoro::Task<>()> load;
    std::function<QString()> standing;
};

template <typename Failure, typename Loaded, typename State> QString standingOf(const State& state)
{
    if (std::holds_alternative<Failure>(state))
        return QStringLiteral("failed");
    return std::holds_alternative<Loaded>(state) ? QStringLiteral("loaded") : QStringLiteral("loading");
}

template <typename Failure, typename Loaded, typename Holder>
ListProbe variantProbe(std::shared_ptr<Holder> holder, QCoro::Task<> (Holder::*load)())
{
    return { [holder, load] { return ((*holder).*load)(); },
        [holder] { return standingOf<Failure, Loaded>(holder->state()); } };
}

template <typename Status> QString standingOfStatus(Status status, Status error, Status available)
{
    if (status == error)
        return QStringLiteral("failed");
    return status == available ? QStringLiteral("loaded") : QStringLiteral("loading");
}

template <typename Holder, typename Status>
ListProbe statusProbe(
    std::shared_ptr<Holder> holder, QCoro::Task<> (Holder::*load)(), Status error, Status available)
{
    return { [holder, load] { return ((*holder).*load)(); },
        [holder, error, available] { return standingOfStatus(holder->state().status, error, available); } };
}

struct HolderRow
{
    const char* name;
    std::function<ListProbe(foundation::ServiceLocator&)> make;
};

struct FaultRow
{
    const char* name;
    std::function<void(SimulatedController&)> inject;
};

const std::vector<HolderRow>& holders()
{
    static const std::vector<HolderRow> rows {
        { "groups",
            [](foundation::ServiceLocator& registry) {
                return statusProbe(registry.get<app::GetGroupsCubit>(), &app::GetGroupsCubit::getAllGroups,
                    app::GetGroupsStatus::error, app::GetGroupsStatus::groupStatesAvailable);
            } },
        { "scenes",
            [](foundation::ServiceLocator& registry) {
                return statusProbe(registry.get<app::GetScenesCubit>(), &app::GetScenesCubit::getAllScenes,
                    app::GetScenesStatus::error, app::GetScenesStatus::sceneStatesAvailable);
            } },
        { "unassigned lights",
            [](foundation::ServiceLocator& registry) {
                return variantProbe<app::GetLightsFailure, app::GetLightsLoaded>(
                    registry.get<app::GetUnassignedLightsCubit>(),
                    &app::GetUnassignedLightsCubit::loadUnassignedLights);
            } },
        { "physical devices",
            [](foundation::ServiceLocator& registry) {
                return variantProbe<app::GetPhysicalDevicesFailure, app::GetPhysicalDevicesLoaded>(
                    registry.get<app::GetPhysicalDevicesCubit>(),
                    &app::GetPhysicalDevicesCubit::reloadDevices);
            } },
        { "logical devices",
            [](foundation::ServiceLocator& registry) {
                return variantProbe<app::GetLogicalDevicesFailure, app::GetLogicalDevicesLoaded>(
                    registry.get<app::GetLogicalDevicesCubit>(), &app::GetLogicalDevicesCubit::getDevices);
            } },
        { "device count",
            [](foundation::ServiceLocator& registry) {
                return variantProbe<app::GetDeviceCountFailure, app::GetDeviceCountLoaded>(
                    registry.get<app::GetDeviceCountCubit>(), &app::GetDeviceCountCubit::getDeviceCount);
            } },
        { "users",
            [](foundation::ServiceLocator& registry) {
                const auto holder = registry.get<app::GetUsersCubit>();
                return ListProbe { [holder] { return holder->loadUsers(); },
                    [holder] {
                        const app::GetUsersState& state = holder->state();
                        if (state.is<app::GetUsersState::Failure>())
                            return QStringLiteral("failed");
                        return state.is<app::GetUsersState::Loaded>() ? QStringLiteral("loaded")
                                                                      : QStringLiteral("loading");
                    } };
            } },
        { "DALI lines",
            [](foundation::ServiceLocator& registry) {
                return variantProbe<app::GetDeviceInterfaceFailure, app::GetDeviceInterfaceLoaded>(
                    registry.get<app::GetDeviceInterfaceCubit>(),
                    &app::GetDeviceInterfaceCubit::loadDeviceInterfaces);
            } },
    };
    return rows;
}

// One fault of each kind; the table injects it for every request until it clears.
const std::vector<FaultRow>& faults()
{
    static const std::vector<FaultRow> rows {
        { "body cut after 100 bytes", [](SimulatedController& c) { c.injectFault(Fault::cutBody); } },
        { "dropped connection", [](SimulatedController& c) { c.injectFault(Fault::dropConnection); } },
        { "status 500", [](SimulatedController& c) { c.injectStatus(500); } },
        { "timeout", [](SimulatedController& c) { c.injectFault(Fault::neverAnswer); } },
        { "undecodable answer",
            [](SimulatedController& c) {
                c.injectReply({ 200, QByteArrayLiteral("{\"id\": [") });
            } },
    };
    return rows;
}

class ListReadFaults : public test::light_management::LoggedInFixture,
                       public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>>
{
protected:
    // Time runs fast enough for three unanswered tries, slow enough for a TLS handshake on a busy machine.
    ListReadFaults()
        : LoggedInFixture(0.05)
    {
    }

    void installInstallation() override
    {
        LoggedInFixture::installInstallation();
        test::installDeviceInterfaceResources(*controller);
        test::DeviceInterfaceState::of(*controller).presentSerialLines();
    }
};

// Whatever ends the first read, the list ends in its error state, not "loading"; the next load, with the
// controller well again, shows the list.
TEST_P(ListReadFaults, AFailedReadEndsInTheErrorStateAndARetryLoads)
{
    const HolderRow& holder = holders().at(std::get<0>(GetParam()));
    const FaultRow& fault = faults().at(std::get<1>(GetParam()));
    SCOPED_TRACE(std::string(holder.name) + ", " + fault.name);
    const ListProbe probe = holder.make(registry);

    // The controller stays faulty until the fault clears: every try of the read meets it, Qt's own resend of
    // a request whose connection closed, and the reads a holder follows a failure with.
    for (int request = 0; request < 40; ++request)
        fault.inject(*controller);
    const auto failed = test::runTask(probe.load(), std::chrono::seconds(30));
    ASSERT_TRUE(failed.finished);
    EXPECT_FALSE(failed.threw());
    EXPECT_EQ(probe.standing(), QStringLiteral("failed"));

    controller->clearInjected();
    const auto retried = test::runTask(probe.load(), std::chrono::seconds(30));
    ASSERT_TRUE(retried.finished);
    EXPECT_FALSE(retried.threw());
    EXPECT_EQ(probe.standing(), QStringLiteral("loaded"));
}

INSTANTIATE_TEST_SUITE_P(EveryListAndFault, ListReadFaults,
    ::testing::Combine(
        ::testing::Range<std::size_t>(0, holders().size()), ::testing::Range<std::size_t>(0, 5)),
    [](const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info) {
        std::string name = std::string(holders().at(std::get<0>(info.param)).name) + "_"
            + faults().at(std::get<1>(info.param)).name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
