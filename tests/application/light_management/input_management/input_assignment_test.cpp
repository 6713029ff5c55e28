#include "application/light_management/input_management/input_assignment_cubit.h"
#include "application/light_management/input_management/input_assignment_failure.h"
#include "application/light_management/input_management/input_assignment_success.h"
#include "application/light_management/input_management/input_management_cubit.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/light_management/logical_device/basic_sensor.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "support/light_management/logged_in_fixture.h"
#include "support/light_management/update_summary.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using app::InputAssignmentCubit;
using domain::Group;
using domain::SwitchFunction;
using test::runTask;

QString idsText(const QList<Group>& groups)
{
    QStringList ids;
    for (const Group& group : groups)
        ids.append(group.id());
    return ids.join(u',');
}

// "Success s13 SwitchFunction.switchOnly groups g1 scenes "; other states by class.
QString inputLine(const app::UpdateStatePtr<Group>& state)
{
    const auto* success = dynamic_cast<const app::InputAssignmentSuccess*>(state.get());
    if (!success)
        return state->toString().section(u'(', 0, 0).remove(QStringLiteral("InputAssignment"));
    QStringList scenes;
    for (const domain::LightScene& scene : success->scenes())
        scenes.append(scene.id());
    return QStringLiteral("Success %1 %2 groups %3 scenes %4")
        .arg(success->selectedDevice() ? (*success->selectedDevice())->id() : QStringLiteral("-"),
            success->switchFunction() ? domain::toText(*success->switchFunction()) : QStringLiteral("-"),
            idsText(success->groups()), scenes.join(u','));
}

domain::PhysicalDeviceValue device(
    const char* id, domain::DeviceType type, std::initializer_list<const char*> inputs)
{
    domain::PhysicalDevice::Fields fields;
    fields.id = QString::fromLatin1(id);
    fields.deviceType = type;
    for (const char* input : inputs)
        fields.logicalDeviceIds.insert(QString::fromLatin1(input));
    return domain::PhysicalDevice(std::move(fields));
}

// The installation's 4-input coupler ("s1" calls scenes, "s11" touch-dims g1 and g2, "s12" colour-touch-dims
// g2, "s13" switches g1) while the broadcast touch-dim module "tmb" keeps plug-and-play on, and its sensors.
class InputAssignmentTest : public test::light_management::LoggedInFixture
{
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        if (HasFatalFailure())
            return;
        inputs = get<InputAssignmentCubit>();
        runTask(get<domain::GroupRepository>()->findAll());
        settle();
    }

    void watch()
    {
        log.watch(QStringLiteral("inputs"), *inputs, inputLine);
        log.watchBus<app::UpdateState<Group>>(*bus, test::light_management::updateSummary<Group>);
        log.watchBus<app::UpdateState<domain::LightScene>>(
            *bus, test::light_management::updateSummary<domain::LightScene>);
        log.watchBus<app::UpdateState<domain::LogicalDeviceValue>>(
            *bus, test::light_management::updateSummary<domain::LogicalDeviceValue>);
    }
    void loadCoupler(const char* selected)
    {
        auto coupler = device("coupler", domain::DeviceType::basicSwitch, { "s1", "s11", "s12", "s13" });
        foundation::OrderedSet<QString> ids;
        ids.insert(QString::fromLatin1(selected));
        const auto found = test::valueOf(get<domain::LogicalDeviceRepository>()->findByIds(ids));
        runTask(inputs->loadInputs(*coupler, *found.begin()));
        settle();
    }
    Group held(const char* id) { return *get<domain::GroupRepository>()->getById(QString::fromLatin1(id)); }
    QStringList lines(const char* prefix) const { return log.linesStartingWith(QString::fromLatin1(prefix)); }
    // The writes whose path contains `part`.
    QStringList writesTo(const QString& part) const
    {
        QStringList found;
        for (const QString& line : writes()) {
            if (line.section(u' ', 2, 2).contains(part))
                found.append(line.section(u' ', 1, 2));
        }
        return found;
    }

    std::shared_ptr<InputAssignmentCubit> inputs;
};

// A scene channel is offered no groups, a sensor every group.
TEST_F(InputAssignmentTest, OffersGroupsByWhatTheInputIs)
{
    const auto possible = [this] {
        return idsText(dynamic_cast<const app::InputAssignmentSuccess&>(*inputs->state()).possibleGroups());
    };
    loadCoupler("s1");
    EXPECT_EQ(possible(), QString());
    runTask(inputs->loadInputs(*device("multi", domain::DeviceType::basicSensor, { "ms2" })));
    EXPECT_EQ(possible(), QStringLiteral("g1,g2,g3,g4"));
}

TEST_F(InputAssignmentTest, LoadsTheSelectedInputOrTheFirstOrNothing)
{
    watch();
    loadCoupler("s11");
    runTask(inputs->loadInputs(*device("empty", domain::DeviceType::basicSwitch, {})));
    settle();

    EXPECT_EQ(lines("inputs"),
        QStringList({ "inputs: Initial", "inputs: Loading",
            "inputs: Success s11 SwitchFunction.touchDim groups g1,g2 scenes ", "inputs: Loading",
            "inputs: Success - - groups  scenes " }));
}

// Switching plug-and-play off deletes the broadcast module before the channel's new module is made.
TEST_F(InputAssignmentTest, ANewFunctionWithPlugAndPlayOnRemovesItFirst)
{
    loadCoupler("s13");
    watch();
    log.take();

    runTask(inputs->updateSwitchFunction(SwitchFunction::touchDim));
    settle();

    EXPECT_EQ(lines("inputs"),
        QStringList({ "inputs: Loading", "inputs: PlugAndPlayRemoved",
            "inputs: Success s13 SwitchFunction.touchDim groups  scenes " }));
    EXPECT_EQ(lines("bus"),
        QStringList({ "bus: UpdateInProgress<Group>", "bus: UpdateInProgress<LightScene>",
            "bus: UpdateInProgress<LogicalDevice> all", "bus: UpdateFinished<Group>",
            "bus: UpdateFinished<LightScene>", "bus: UpdateFinished<LogicalDevice> all" }));
    const QStringList modules = writesTo(QStringLiteral("rest/devices/taskmodules"));
    ASSERT_FALSE(modules.isEmpty());
    EXPECT_EQ(modules.first(), "DELETE rest/devices/taskmodules/tmb");
    EXPECT_TRUE(modules.contains(QStringLiteral("POST rest/devices/taskmodules")))
        << modules.join(u'\n').toStdString();
}

TEST_F(InputAssignmentTest, AFailedWriteFiresTheFailuresThenPublishesIt)
{
    loadCoupler("s13");
    watch();
    controller->failFirst("DELETE", QStringLiteral("rest/devices/taskmodules/tmb"), 500);
    log.take();

    runTask(inputs->updateSwitchFunction(SwitchFunction::touchDim));
    settle();

    const QStringList ended = lines("bus").mid(3);
    ASSERT_EQ(ended.size(), 3);
    EXPECT_TRUE(ended[0].startsWith(QStringLiteral("bus: UpdateFailure<LightScene>")));
    EXPECT_TRUE(ended[1].startsWith(QStringLiteral("bus: UpdateFailure<Group>")));
    EXPECT_TRUE(ended[2].startsWith(QStringLiteral("bus: UpdateFailure<LogicalDevice>")));
    EXPECT_EQ(lines("inputs").last(), "inputs: Failure");
    const int lastEvent = static_cast<int>(log.lines().lastIndexOf(ended[2]));
    EXPECT_LT(lastEvent, static_cast<int>(log.lines().lastIndexOf(QStringLiteral("inputs: Failure"))));
}

// The switch is written, the groups get it, and it is written again as the controller now holds it.
TEST_F(InputAssignmentTest, ASwitchingChannelGivenGroupsJoinsThem)
{
    loadCoupler("s13");
    watch();
    log.take();

    runTask(inputs->updateOutputs(InputAssignmentCubit::Groups({ held("g1"), held("g3") })));
    settle();

    // Writing the switch first switches plug-and-play off; then the switch's module drives the new group.
    const QStringList modules = writesTo(QStringLiteral("rest/devices/taskmodules"));
    ASSERT_GE(modules.size(), 2);
    EXPECT_EQ(modules[0], "DELETE rest/devices/taskmodules/tmb");
    EXPECT_EQ(modules[1], "POST rest/devices/taskmodules/td13");

    EXPECT_TRUE(held("g3").switchIds().contains(QStringLiteral("s13")));
    EXPECT_TRUE(held("g1").switchIds().contains(QStringLiteral("s13")));
    EXPECT_EQ(lines("inputs").last(), "inputs: Success s13 SwitchFunction.switchOnly groups g1,g3 scenes ");
    EXPECT_EQ(lines("bus"),
        QStringList({ "bus: UpdateInProgress<LightScene>", "bus: UpdateInProgress<Group> all",
            "bus: UpdateFinished<LightScene>", "bus: UpdateFinished<Group> all" }));
}

TEST_F(InputAssignmentTest, ASensorMovesOnlyBetweenTheGroupsThatChange)
{
    auto sensors = device("multi", domain::DeviceType::basicSensor, { "ms1", "ms2" });
    foundation::OrderedSet<QString> ids;
    ids.insert(QStringLiteral("ms2"));
    runTask(inputs->loadInputs(
        *sensors, *test::valueOf(get<domain::LogicalDeviceRepository>()->findByIds(ids)).begin()));
    runTask(inputs->updateOutputs(InputAssignmentCubit::Groups({ held("g1"), held("g2") })));
    settle();
    ASSERT_TRUE(held("g2").sensorIds().contains(QStringLiteral("ms2")));
    log.take();

    runTask(inputs->updateOutputs(InputAssignmentCubit::Groups({ held("g2"), held("g4") })));
    settle();

    EXPECT_FALSE(held("g1").sensorIds().contains(QStringLiteral("ms2")));
    EXPECT_TRUE(held("g2").sensorIds().contains(QStringLiteral("ms2")));
    EXPECT_TRUE(held("g4").sensorIds().contains(QStringLiteral("ms2")));
    // g1's motion sensor group loses the sensor, g4's new one gains it; g2's is not written.
    const QStringList sensorGroups = writesTo(QStringLiteral("sensors/groups"));
    ASSERT_EQ(sensorGroups.size(), 2) << sensorGroups.join(u'\n').toStdString();
    EXPECT_EQ(sensorGroups[0], "DELETE rest/devices/controls/sensors/groups/msg1?deviceId=ms2");
    EXPECT_TRUE(sensorGroups[1].startsWith(QStringLiteral("POST rest/devices/controls/sensors/groups/")));
}

// Commands run one after the other: the outputs land on the channel selected when they were asked for.
TEST_F(InputAssignmentTest, ASelectionDuringAWriteWaitsForIt)
{
    loadCoupler("s13");
    watch();
    log.take();

    auto writing = inputs->updateOutputs(InputAssignmentCubit::Groups({ held("g3") }));
    const auto selected = runTask(inputs->selectInput(QStringLiteral("s11")));
    runTask(std::move(writing));
    settle();

    EXPECT_TRUE(held("g3").switchIds().contains(QStringLiteral("s13")));
    EXPECT_FALSE(held("g3").switchIds().contains(QStringLiteral("s11")));
    QStringList states = lines("inputs");
    states.removeAll(QStringLiteral("inputs: PlugAndPlayRemoved"));
    EXPECT_EQ(states,
        QStringList({ "inputs: Loading", "inputs: Success s13 SwitchFunction.switchOnly groups g3 scenes ",
            "inputs: Loading", "inputs: Success s11 SwitchFunction.touchDim groups g1,g2 scenes " }));
}

TEST_F(InputAssignmentTest, AnInactiveChannelTakesNoOutputs)
{
    loadCoupler("s13");
    runTask(inputs->updateSwitchFunction(SwitchFunction::inactive));
    settle();
    watch();
    log.take();

    runTask(inputs->updateOutputs(InputAssignmentCubit::Groups({ held("g3") })));
    settle();

    EXPECT_EQ(log.lines(), QStringList());
}

TEST_F(InputAssignmentTest, ASensorTakesNoSwitchFunction)
{
    auto sensors = device("multi", domain::DeviceType::basicSensor, { "ms2" });
    runTask(inputs->loadInputs(*sensors));
    settle();
    watch();
    log.take();

    runTask(inputs->updateSwitchFunction(SwitchFunction::touchDim));
    settle();

    EXPECT_EQ(lines("inputs"), QStringList({ "inputs: Failure" }));
    EXPECT_EQ(writes(), QStringList());
    EXPECT_EQ(lines("bus"), QStringList());
}

class InputManagementTest : public test::light_management::LoggedInFixture
{
protected:
    std::optional<QString> descriptionOf(const char* id)
    {
        foundation::OrderedSet<QString> ids;
        ids.insert(QString::fromLatin1(id));
        const auto found = test::valueOf(get<domain::LogicalDeviceRepository>()->findByIds(ids));
        return found.begin()->as<domain::BasicSensor>()->userDescription();
    }
};

TEST_F(InputManagementTest, DescribesTheSensorWhoseIdComesFirst)
{
    const auto management = get<app::InputManagementCubit>();
    log.watch(QStringLiteral("naming"), *management,
        test::light_management::updateSummary<domain::PhysicalDeviceValue>);
    const auto sensors = device("lights", domain::DeviceType::basicSensor, { "ls12", "ls1" });

    runTask(management->updateUserDescription(sensors, QStringLiteral("  Window  ")));
    runTask(management->updateUserDescription(sensors, QString(26, u'x')));
    runTask(management->updateUserDescription(
        device("coupler", domain::DeviceType::basicSwitch, { "s13" }), QStringLiteral("Door")));
    settle();

    EXPECT_EQ(descriptionOf("ls1"), QStringLiteral("Window"));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("naming: ")),
        QStringList(
            { "naming: UpdateInitial<PhysicalDevice>", "naming: UpdateInProgress<PhysicalDevice> lights",
                "naming: UpdateFinished<PhysicalDevice> lights",
                "naming: UpdateInProgress<PhysicalDevice> lights",
                "naming: UpdateFailure<PhysicalDevice> DomainError.nameValidation",
                "naming: UpdateInProgress<PhysicalDevice> coupler",
                "naming: UpdateFailure<PhysicalDevice> DomainError.wrongConfiguration" }));
}

} // namespace
