/*
 * Checks the value types for switches, lights and sensors, and the service that stores a switch.
 * Devices are immutable values: a change returns a copy, and the tests look at what it keeps as
 * well as what it changes. LogicalDeviceValue wraps any kind of device, so equality, hashing and
 * the casts are tested across kinds. For the service, a fake adapter and a fake repository write
 * to one shared log, which shows that plug and play is dealt with before the switch is written.
 */
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/logical_device/basic_switch_service.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/logical_device_adapter.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "support/light_management/memory_repositories.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace domain {
namespace {

using Ids = BasicSwitch::Ids;

Name name(const char* text)
{
    return Name::withoutValidation(QString::fromUtf8(text));
}

// Group and scene ids are accepted as given, whatever the function, so a test can start from a mix
// that setGroups() and setScenes() would not produce.
BasicSwitch button(
    SwitchFunction function, Ids groupIds = {}, Ids sceneIds = {}, ButtonState state = ButtonState::released)
{
    return BasicSwitch(std::move(groupIds), "sw", name("Door"), std::move(sceneIds), state, function);
}

// Anything with an id, as groups and scenes are.
struct Target
{
    QString id() const { return m_id; }
    // The member is public so that Target stays an aggregate and can be written as { "g1" }.
    QString m_id;
};

// Setting the function a switch already has keeps its ids. A different function clears both sets,
// even when both functions work on groups, as from switchOnly to touchDim.
TEST(BasicSwitchTest, ChangingTheFunctionDropsGroupsAndScenes)
{
    struct Row
    {
        const char* label;
        BasicSwitch before;
        SwitchFunction function;
        Ids groupIds;
        Ids sceneIds;
    };
    const Row rows[] = {
        { "same group function keeps the groups", button(SwitchFunction::touchDim, { "g1" }),
            SwitchFunction::touchDim, { "g1" }, {} },
        { "same scene function keeps the scenes", button(SwitchFunction::scene, {}, { "s1" }),
            SwitchFunction::scene, {}, { "s1" } },
        { "between two group functions", button(SwitchFunction::switchOnly, { "g1" }),
            SwitchFunction::touchDim, {}, {} },
        { "group to scene function", button(SwitchFunction::colorTouchDim, { "g1", "g2" }),
            SwitchFunction::scene, {}, {} },
        { "scene to inactive", button(SwitchFunction::scene, {}, { "s1" }), SwitchFunction::inactive, {},
            {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The switch in the row is const, so the change has to come back as a new object; id and
        // button state must survive the copy.
        const BasicSwitch after = row.before.setSwitchFunction(row.function);
        EXPECT_EQ(after.switchFunction(), row.function);
        EXPECT_EQ(after.groupIds(), row.groupIds);
        EXPECT_EQ(after.sceneIds(), row.sceneIds);
        EXPECT_EQ(after.id(), row.before.id());
        EXPECT_EQ(after.buttonState(), row.before.buttonState());
        EXPECT_TRUE(after.features().isEmpty());
    }
}

// setGroups() is accepted for switchOnly, touchDim and colorTouchDim, setScenes() for scene alone,
// and an inactive switch takes neither. A refused call throws instead of being ignored.
TEST(BasicSwitchTest, GroupsOnlyForGroupFunctionsScenesOnlyForTheSceneFunction)
{
    const std::vector<Target> groups { { "g1" }, { "g2" } };
    const std::vector<Target> scenes { { "s9" } };
    struct Row
    {
        SwitchFunction function;
        bool takesGroups;
        bool takesScenes;
    };
    const Row rows[] = {
        { SwitchFunction::inactive, false, false },
        { SwitchFunction::switchOnly, true, false },
        { SwitchFunction::touchDim, true, false },
        { SwitchFunction::colorTouchDim, true, false },
        { SwitchFunction::scene, false, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(toText(row.function));
        // Both sets start with an old id, which shows that new ids replace the old ones and that
        // the other set is left alone.
        const BasicSwitch before = button(row.function, { "old" }, { "old" });
        if (row.takesGroups) {
            const BasicSwitch after = before.setGroups(groups);
            EXPECT_EQ(after.groupIds(), (Ids { "g1", "g2" }));
            EXPECT_EQ(after.sceneIds(), Ids { "old" });
        } else {
            EXPECT_THROW(before.setGroups(groups), DomainErrorException);
        }
        if (row.takesScenes) {
            EXPECT_EQ(before.setScenes(scenes).sceneIds(), Ids { "s9" });
        } else {
            // The exception is caught by hand because its error code is checked as well.
            // ADD_FAILURE covers the case in which the call returns normally.
            try {
                before.setScenes(scenes);
                ADD_FAILURE() << "scenes were set";
            } catch (const DomainErrorException& error) {
                EXPECT_EQ(error.error(), DomainError::wrongConfiguration);
            }
        }
    }
}

TEST(BasicSwitchTest, CurrentlyPressedStates)
{
    // A finished click or double click still counts as pressed, while a stuck button does not.
    const std::pair<ButtonState, bool> rows[] = {
        { ButtonState::pressed, true },
        { ButtonState::longPressed, true },
        { ButtonState::released, false },
        { ButtonState::clicked, true },
        { ButtonState::doubleClicked, true },
        { ButtonState::stuck, false },
        { ButtonState::unknown, false },
    };
    for (const auto& [state, pressed] : rows)
        EXPECT_EQ(button(SwitchFunction::inactive, {}, {}, state).isCurrentlyPressed(), pressed)
            << toText(state);
}

TEST(LogicalDeviceTest, PlaceholderLight)
{
    // Blanks around the name are trimmed but the one inside stays. The light type is unknown until
    // the real device is loaded.
    const Light loading = Light::createForLoading("  Corridor 2  ");
    EXPECT_EQ(loading.id(), QStringLiteral("emptyId"));
    EXPECT_EQ(loading.name().text(), QStringLiteral("Corridor 2"));
    EXPECT_EQ(loading.lightType(), LightType::unknownLight);
    EXPECT_TRUE(loading.features().isEmpty());
}

TEST(LogicalDeviceTest, SensorCopyChangesOnlyTheDescription)
{
    const LightSensor sensor(
        Brightness::fromDali(140), true, "ls", LightSensorType::spot, name("Window"), "old");
    // The copy comes back wrapped as a general device, so it has to be cast before the sensor's
    // own members can be read.
    const LogicalDeviceValue copy = sensor.copyWithUserDescription(QStringLiteral("new"));
    const LightSensor* changed = copy.as<LightSensor>();
    // The cast gives a null pointer for another kind of device, so the test must stop here before
    // using it.
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->userDescription(), QStringLiteral("new"));
    EXPECT_EQ(changed->brightness(), Brightness::fromDali(140));
    EXPECT_EQ(changed->lightSensorType(), LightSensorType::spot);
    EXPECT_TRUE(changed->hasAssignedGroups());
    EXPECT_EQ(changed->features(), sensor.features());
    EXPECT_NE(*copy, sensor);
    // Setting the description it already has gives an equal sensor, so the copy loses no field
    // that equality looks at.
    EXPECT_EQ(*sensor.copyWithUserDescription(QStringLiteral("old")), sensor);

    // This sensor starts without a description, so the copy has to add one, not just replace it.
    const MotionSensor motion(false, "ms", name("Hall"), MotionDetection::motionDetected, std::nullopt);
    const LogicalDeviceValue described = motion.copyWithUserDescription(QStringLiteral("desk"));
    EXPECT_EQ(described.as<MotionSensor>()->motionDetection(), MotionDetection::motionDetected);
    EXPECT_EQ(described.as<MotionSensor>()->userDescription(), QStringLiteral("desk"));
}

TEST(LogicalDeviceTest, ValueEqualityAcrossTheFamily)
{
    // The devices share one id and one name, so the inequalities below must come from the kind of
    // device, the light type or the sensor's state.
    const LogicalDeviceValue light = Light("d1", name("A"), LightType::dimmableLight);
    const LogicalDeviceValue sameLight = Light("d1", name("A"), LightType::dimmableLight);
    const LogicalDeviceValue otherKind = Light("d1", name("A"), LightType::onOffLight);
    const LogicalDeviceValue motion
        = MotionSensor(false, "d1", name("A"), MotionDetection::noMotionDetected, {});
    const LogicalDeviceValue motionMoving
        = MotionSensor(false, "d1", name("A"), MotionDetection::motionDetected, {});
    const LogicalDeviceValue lightSensor
        = LightSensor(Brightness::fromDali(85), false, "d1", LightSensorType::normal, name("A"), {});

    EXPECT_EQ(light, sameLight);
    // Hash-based containers need equal devices to have equal hashes.
    EXPECT_EQ(qHash(light), qHash(sameLight));
    EXPECT_NE(light, otherKind);
    EXPECT_NE(light, motion);
    EXPECT_NE(motion, lightSensor);
    // A sensor's current reading is part of its value: the same sensor with and without motion
    // compares unequal.
    EXPECT_NE(motion, motionMoving);

    // Sets of devices keep value semantics: a device read again is the one already held.
    foundation::OrderedSet<LogicalDeviceValue> devices { light, motion };
    // insert() reports false when an equal device is already held, even if it is another object.
    EXPECT_FALSE(devices.insert(sameLight));
    EXPECT_TRUE(devices.contains(sameLight));
    // Set equality ignores order: the devices went in as light, motion and are compared with
    // motion, light.
    EXPECT_EQ(devices, (foundation::OrderedSet<LogicalDeviceValue> { motion, sameLight }));
    EXPECT_TRUE(light.is<Light>());
    EXPECT_FALSE(motion.is<BasicSwitch>());
    // A cast to the base class succeeds too, so code can handle any sensor without knowing its
    // exact kind.
    EXPECT_NE(motion.as<BasicSensor>(), nullptr);
}

TEST(LogicalDeviceTest, KindsFromControllerTexts)
{
    // Light texts must match in case, so "DimmableLight" is unknown. Two different texts lead to
    // tunableWhiteLight.
    const std::pair<const char*, LightType> lights[] = {
        { "onofflight", LightType::onOffLight },
        { "dimmablelight", LightType::dimmableLight },
        { "wwcwlight", LightType::tunableWhiteLight },
        { "dt8light", LightType::tunableWhiteLight },
        { "emergencylight", LightType::emergencyLight },
        { "DimmableLight", LightType::unknownLight },
        { "", LightType::unknownLight },
    };
    for (const auto& [text, type] : lights)
        EXPECT_EQ(lightTypeFromText(QString::fromUtf8(text)), type) << text;

    // Sensor texts, unlike those of lights, match in any case, but the whole word is needed:
    // "motionsensor" without its prefix is unknown.
    const std::pair<const char*, SensorType> sensors[] = {
        { "identifiableMotionSensor", SensorType::motionSensor },
        { "IDENTIFIABLELIGHTSENSOR", SensorType::lightSensor },
        { "motionsensor", SensorType::unknown },
    };
    for (const auto& [text, type] : sensors)
        EXPECT_EQ(sensorTypeFromText(QString::fromUtf8(text)), type) << text;
}

// Records the calls of the service in one log.
struct CallLog
{
    QStringList calls;
    bool plugAndPlayActive = false;
    bool deactivationFails = false;
};

class FakeAdapter : public LogicalDeviceAdapter
{
public:
    explicit FakeAdapter(std::shared_ptr<CallLog> log)
        : m_log(std::move(log))
    {
    }
    QCoro::Task<> identify(foundation::OrderedSet<LogicalDeviceValue>, bool) override { co_return; }
    QCoro::Task<bool> isPlugAndPlayActive() override
    {
        m_log->calls.append("ask");
        co_return m_log->plugAndPlayActive;
    }
    QCoro::Task<> deactivatePlugAndPlay() override
    {
        // The call is logged before it may throw, so a failed attempt still appears in the list.
        m_log->calls.append("deactivate");
        if (m_log->deactivationFails)
            throw DomainErrorException(DomainError::technicalError);
        co_return;
    }

private:
    std::shared_ptr<CallLog> m_log;
};

class FakeRepository : public ::test::light_management::MemoryLogicalDeviceRepository
{
public:
    explicit FakeRepository(std::shared_ptr<CallLog> log)
        : m_log(std::move(log))
    {
    }
    // The fake logs the id and hands the device back unchanged; it stores nothing, since the test
    // needs only the order of calls and the result.
    QCoro::Task<LogicalDeviceValue> update(LogicalDeviceValue device) override
    {
        m_log->calls.append("update " + device->id());
        co_return device;
    }

private:
    std::shared_ptr<CallLog> m_log;
};

// The service asks whether plug and play is active, switches it off if so, and only then writes
// the switch. If switching off fails, the error reaches the caller and no write follows.
TEST(BasicSwitchServiceTest, PlugAndPlayIsSwitchedOffBeforeAPushButtonIsStored)
{
    struct Row
    {
        const char* label;
        bool active;
        bool deactivationFails;
        QStringList calls;
        bool fails;
    };
    // For an active controller the log reads ask, deactivate, update sw. With a failing
    // deactivation it ends after deactivate.
    const Row rows[] = {
        { "inactive", false, false, { "ask", "update sw" }, false },
        { "active", true, false, { "ask", "deactivate", "update sw" }, false },
        { "failed deactivation leaves the switch unwritten", true, true, { "ask", "deactivate" }, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        auto log = std::make_shared<CallLog>();
        log->plugAndPlayActive = row.active;
        log->deactivationFails = row.deactivationFails;
        BasicSwitchService service(std::make_shared<FakeRepository>(log), std::make_shared<FakeAdapter>(log));
        const auto outcome = test::runTask(service.update(button(SwitchFunction::switchOnly, { "g" })));
        EXPECT_EQ(log->calls, row.calls);
        EXPECT_EQ(outcome.threw(), row.fails);
        // The outcome holds a device only when the call succeeded. The first star reads the
        // outcome's value, the second the device inside its wrapper.
        if (!row.fails) {
            EXPECT_EQ(**outcome.value, button(SwitchFunction::switchOnly, { "g" }));
        }
    }
}

} // namespace
} // namespace domain
