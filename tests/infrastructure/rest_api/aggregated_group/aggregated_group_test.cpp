/*
 * Runs the operations of one group object (switches, curve, sensors, deletion) and compares the
 * controller's automation before and after each. An expected state is mostly a copy of the earlier
 * one in which only the lines that should change are replaced, so a side effect elsewhere fails
 * the check too. The constructor creates two touch dims before it looks up Office; they become n1
 * and n2, and the automation of the group starts at n3.
 */
#include "support/controller/aggregated_group_fixture.h"

#include "support/log_capture.h"

namespace {

using test::AggregatedGroupFixture;
using Json = test::ResourceStore::Json;

// Office with its automation built, and a touch dim for each of the push-buttons "s1" and "s12".
class AggregatedGroupTest : public AggregatedGroupFixture
{
protected:
    AggregatedGroupTest()
    {
        // The id s1 is also the beginning of s12, so a search by partial id would reach the touch
        // dims of both buttons.
        for (const char* id : { "s1", "s12" })
            run(taskModuleMapping->createSwitchRelatedTaskModule(pushButton(QString::fromLatin1(id))));
        office = find(QStringLiteral("g1"));
    }

    // Waits for the task and throws its error, so a failed step ends the test. A task without a
    // result has no value to return, which is why that branch is compiled only for the others.
    template <typename T> static T run(QCoro::Task<T> task)
    {
        auto outcome = test::runTask(std::move(task));
        outcome.rethrow();
        if constexpr (!std::is_void_v<T>)
            return *outcome.value;
    }

    std::shared_ptr<infra::AggregatedGroup> office;
};

// The line `automation` gives for the light control after the lookup. It already ends in a link,
// so a further link is appended to it after a comma.
const QString officeControls
    = QStringLiteral("automaticlightcontrol for group Office [automaticlightcontrol] input=lightsensorgroup "
                     "for group Office outputs=Office "
                     "links=motionsensorcontrol for group Office");

TEST_F(AggregatedGroupTest, AddingAndRemovingASwitchRewiresOnlyItsTouchDim)
{
    const QStringList before = automation();

    run(office->addSwitch(pushButton(QStringLiteral("s1"))));

    QStringList added = before;
    // Each control is linked to the touch dim. The light control already has a link and gains a
    // second one; the motion control below has none yet, so its line gains the whole links part.
    added.replace(added.indexOf(officeControls), officeControls + QStringLiteral(",Button s1"));
    const QString motion
        = QStringLiteral("motionsensorcontrol for group Office [motionsensorcontrol] input=motionsensorgroup "
                         "for group Office outputs=Office");
    added.replace(added.indexOf(motion), motion + QStringLiteral(" links=Button s1"));
    const QString s1 = QStringLiteral("Button s1 [touchdim] input=Button s1");
    added.replace(
        added.indexOf(s1), QStringLiteral("Button s1 [touchdim] active input=Button s1 outputs=Office"));
    EXPECT_EQ(automation(), added);
    // The touch dim of s1 was the first object created, hence n1.
    EXPECT_TRUE(office->touchDimIds().contains(QStringLiteral("n1")));

    run(office->removeSwitch(pushButton(QStringLiteral("s1"))));

    // Removal does not restore the first state entirely: links and output are gone, but the touch
    // dim stays active.
    QStringList removed = before;
    removed.replace(removed.indexOf(s1), QStringLiteral("Button s1 [touchdim] active input=Button s1"));
    EXPECT_EQ(automation(), removed);
    EXPECT_TRUE(office->touchDimIds().isEmpty());
}

TEST_F(AggregatedGroupTest, SwitchWithoutTouchDimChangesNothingForIt)
{
    const QStringList before = automation();
    const qsizetype from = requestCount();

    // Only s1 and s12 were given a touch dim, so for s2 there is nothing to connect or to remove.
    run(office->addSwitch(pushButton(QStringLiteral("s2"))));
    run(office->removeSwitch(pushButton(QStringLiteral("s2"))));

    EXPECT_EQ(writesSince(from), QStringList());
    EXPECT_EQ(automation(), before);
}

TEST_F(AggregatedGroupTest, RemovingOnlyFromTheListSendsNothing)
{
    run(office->addSwitch(pushButton(QStringLiteral("s12"))));
    const qsizetype from = requestCount();

    // With the flag set, the touch dim leaves only the object's own list; its links and output
    // stay on the controller.
    run(office->removeSwitch(pushButton(QStringLiteral("s12")), true));

    EXPECT_EQ(writesSince(from), QStringList());
    EXPECT_TRUE(office->touchDimIds().isEmpty());
}

TEST_F(AggregatedGroupTest, FailedLinkRemovalIsLoggedAndTheOutputStillRemoved)
{
    run(office->addSwitch(pushButton(QStringLiteral("s1"))));
    // Warm the caches so that the next request is the first link removal.
    run(taskModuleMapping->getTaskModulesBySwitchId(QStringLiteral("s1")));
    test::LogCapture log;
    const qsizetype from = requestCount();
    controller->injectStatus(500);

    run(office->removeSwitch(pushButton(QStringLiteral("s1"))));

    // The refused request is the link from the motion control n5 to the touch dim n1. After it no
    // link removal is tried for the light control n3, but the output of the touch dim is still
    // removed.
    EXPECT_EQ(writesSince(from),
        QStringList({ QStringLiteral("DELETE rest/devices/taskmodules/n5?linkId=n1"),
            QStringLiteral("DELETE rest/devices/taskmodules/n1?outputId=g1") }));
    EXPECT_TRUE(log.lines.contains(
        QStringLiteral("Could not resolve Links between taskmodules or Links do not exist")));
}

TEST_F(AggregatedGroupTest, HclCurveOnlyForColourGroupsAndOnlyOnce)
{
    const qsizetype from = requestCount();
    run(office->addHclIfNecessary());
    EXPECT_EQ(writesSince(from), QStringList());

    const auto kitchen = find(QStringLiteral("g2"));
    // Taken after the lookup, which has itself created the automation for Kitchen.
    const QStringList withoutCurve = automation();
    run(kitchen->addHclIfNecessary());
    // A second curve would add another line and fail the comparison below.
    run(kitchen->addHclIfNecessary());

    QStringList withCurve = withoutCurve;
    withCurve.append(QStringLiteral("HCL for group Kitchen [colorsequencer] outputs=Kitchen "
                                    "links=automaticlightcontrol for group Kitchen"));
    // The new line was appended at the end, while `automation` gives its lines sorted.
    withCurve.sort();
    EXPECT_EQ(automation(), withCurve);
    const auto stored = controller->resources().get(
        QStringLiteral("rest/devices/taskmodules/") + kitchen->hclSequencerIds().values().front());
    EXPECT_EQ(stored->at("colorSequence"), infra::HclDefaultCurve().asJson().at("colorSequence"));
    EXPECT_EQ(stored->at("name"), "HCL for group Kitchen");

    run(kitchen->removeHcl());
    EXPECT_TRUE(kitchen->hclSequencerIds().isEmpty());
    // The link to the light control belongs to the curve's module, so deleting that module leaves
    // no trace of it.
    EXPECT_EQ(automation(), withoutCurve);
}

TEST_F(AggregatedGroupTest, DeleteRemovesControlsSensorGroupsAndCurveButNotTouchDims)
{
    // Taken before Kitchen is looked up, so it contains none of the automation that the deletion
    // has to remove.
    const QStringList before = automation();
    const auto kitchen = find(QStringLiteral("g2"));
    run(kitchen->addSwitch(pushButton(QStringLiteral("s12"))));
    run(kitchen->addHclIfNecessary());
    // Read before the deletion; the other four ids are still read from the object afterwards.
    const QString sequencer = kitchen->hclSequencerIds().values().front();
    const qsizetype from = requestCount();

    run(kitchen->delete_());

    // Each control is deleted before the sensor group that serves as its input, and the curve
    // comes last.
    EXPECT_EQ(writesSince(from),
        QStringList({
            QStringLiteral("DELETE rest/devices/taskmodules/") + *kitchen->automaticLightControlId(),
            QStringLiteral("DELETE rest/devices/controls/sensors/groups/") + *kitchen->lightSensorGroupId(),
            QStringLiteral("DELETE rest/devices/taskmodules/") + *kitchen->motionSensorControlId(),
            QStringLiteral("DELETE rest/devices/controls/sensors/groups/") + *kitchen->motionSensorGroupId(),
            QStringLiteral("DELETE rest/devices/taskmodules/") + sequencer,
        }));
    // Only the push-button's touch dim keeps what was done for the group.
    QStringList after = before;
    after.replace(after.indexOf(QStringLiteral("Button s12 [touchdim] input=Button s12")),
        QStringLiteral("Button s12 [touchdim] active input=Button s12 outputs=Kitchen"));
    EXPECT_EQ(automation(), after);
}

TEST_F(AggregatedGroupTest, SensorsJoinAndLeaveTheirSensorGroups)
{
    const domain::LightSensor light(domain::Brightness::fromDali(85), false, QStringLiteral("ls1"),
        domain::LightSensorType::normal, domain::Name::withoutValidation(QStringLiteral("Window")),
        std::nullopt);
    const domain::MotionSensor motion(false, QStringLiteral("s1"),
        domain::Name::withoutValidation(QStringLiteral("Motion")), domain::MotionDetection::noMotionDetected,
        std::nullopt);

    run(office->addLightSensor(light));
    run(office->addMotionSensor(motion));
    EXPECT_TRUE(automation().contains(
        QStringLiteral("lightsensorgroup for group Office [lightsensorgroup] devices=Window")));
    EXPECT_TRUE(automation().contains(
        QStringLiteral("motionsensorgroup for group Office [motionsensorgroup] devices=Motion")));

    run(office->removeLightSensor(light));
    run(office->removeMotionSensor(motion));
    // `contains` compares whole lines, so this line is found only if no device is left at its end.
    EXPECT_TRUE(
        automation().contains(QStringLiteral("lightsensorgroup for group Office [lightsensorgroup]")));
    EXPECT_TRUE(
        automation().contains(QStringLiteral("motionsensorgroup for group Office [motionsensorgroup]")));
}

TEST_F(AggregatedGroupTest, SensorWithoutSensorGroupFailsBeforeAnyRequest)
{
    // Built directly and not by a lookup, so it has an id and a name but no sensor groups.
    infra::AggregatedGroup bare(taskModules, sensorGroups, taskModuleMapping, groups,
        std::make_shared<infra::HclDefaultCurve>(), QStringLiteral("g1"), QStringLiteral("Office"));
    const domain::LightSensor light(domain::Brightness::fromDali(85), false, QStringLiteral("ls1"),
        domain::LightSensorType::normal, domain::Name::withoutValidation(QStringLiteral("Window")),
        std::nullopt);
    const qsizetype from = requestCount();

    // The exception comes from the call itself, without the returned task being awaited.
    EXPECT_THROW(bare.addLightSensor(light), std::logic_error);
    EXPECT_EQ(requestCount(), from);
}

} // namespace
