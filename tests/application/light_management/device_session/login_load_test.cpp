#include "application/quorvane_system/session/data_preloading_cubit.h"
#include "device_session_fixture.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/quorvane_initial_configuration_loader.h"
#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "support/run_task.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using test::runTask;

class LoginLoadTest : public test::light_management::DeviceSessionFixture
{
protected:
    // "METHOD path" of each request the controller received after the whole-configuration read.
    QStringList requestsAfterTheWholeConfiguration() const
    {
        QStringList after;
        bool seen = false;
        for (const test::SimulatedRequest& request : controller->requests()) {
            if (seen)
                after.append(QString::fromLatin1(request.method) + u' ' + request.path);
            seen = seen || request.path.startsWith(QStringLiteral("rest?showChildren"));
        }
        return after;
    }

    QStringList hardware()
    {
        const auto found = runTask(get<domain::PhysicalDeviceRepository>()->findAll());
        EXPECT_TRUE(found.finished && !found.threw());
        QStringList lines;
        for (const domain::PhysicalDeviceValue& device : found.value.value_or(domain::PhysicalDeviceSet {}))
            lines.append(device->deviceName().text() + u' ' + device->toString());
        lines.sort();
        return lines;
    }
};

// The dashboard's preload: the whole configuration, then the repositories in their order. The hardware is
// built from what the whole configuration filled, device by device as a reload reads it.
TEST_F(LoginLoadTest, TheHardwareOfTheLoginIsThatOfAReloadWithoutAReadPerDevice)
{
    ASSERT_FALSE(runTask(get<domain::QuorvaneInitialConfigurationLoader>()->loadConfiguration()).threw());
    const auto loaded = runTask(get<domain::QuorvaneInitialRepoLoader>()->load(), std::chrono::seconds(20));
    ASSERT_TRUE(loaded.finished && !loaded.threw());

    // Of the devices, only the two sensors' extended information the installation's controller cannot read
    // is asked for again.
    const QRegularExpression deviceReads(QStringLiteral(
        "^GET rest/(devices/lights|devices/controls/(sensors(?!/groups)|switches)|mods/dali)"));
    EXPECT_EQ(requestsAfterTheWholeConfiguration().filter(deviceReads),
        QStringList({ "GET rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/13",
            "GET rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/14" }));
    const qsizetype afterTheLoad = controller->requests().size();
    const QStringList atLogin = hardware();
    EXPECT_EQ(controller->requests().size(), afterTheLoad) << "the hardware was read again";

    ASSERT_FALSE(runTask(get<domain::PhysicalDeviceRepository>()->reload()).threw());
    EXPECT_EQ(hardware(), atLogin);
}

// The dashboard's preload asks for the buildings right behind the whole configuration, so their answer is
// decoded while the whole configuration is; they are still published in their turn, after the device types.
TEST_F(LoginLoadTest, ThePreloadAsksForTheBuildingsRightBehindTheWholeConfiguration)
{
    const qsizetype from = controller->requests().size();
    const auto preload = get<app::DataPreloadingCubit>();

    const auto loaded = runTask(preload->init(), std::chrono::seconds(20));

    ASSERT_TRUE(loaded.finished && !loaded.threw());
    EXPECT_TRUE(preload->state());
    QStringList reads;
    for (qsizetype i = from; i < controller->requests().size(); ++i) {
        const test::SimulatedRequest& request = controller->requests().at(i);
        if (QRegularExpression(
                QStringLiteral("^rest(\\?showChildren|/system/location|/devices/(types|structures)/)"))
                .match(request.path)
                .hasMatch())
            reads.append(QString::fromLatin1(request.method) + u' ' + request.path);
    }
    EXPECT_EQ(reads,
        QStringList({ "GET rest?showChildren", "GET rest/devices/structures/", "GET rest/system/location",
            "GET rest/devices/types/" }));
    EXPECT_FALSE(get<domain::BuildingRepository>()->state().isEmpty());
}

} // namespace
