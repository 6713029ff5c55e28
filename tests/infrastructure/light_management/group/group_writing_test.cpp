/*
 * Checks what edits of groups and scenes send to the simulated controller and what the
 * repositories hold afterwards. Many tests note requestCount(), make one edit and compare
 * writesSince() with the exact requests, so both content and order are pinned. The fixture loads
 * the groups first and records the ids made during that load, which lets expected lines use fixed
 * names for them. Other checks look at the published group through held(), or read it again after
 * logInAgain().
 */
#include "group_repository_fixture.h"

#include "domain/light_management/group/group_service.h"
#include "domain/light_management/light_function/light_function.h"

#include "domain/light_management/domain_error/domain_error_exception.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using domain::Group;
using domain::LightScene;
using Json = test::ResourceStore::Json;

QStringList idList(const Group::Ids& ids)
{
    return QStringList(ids.begin(), ids.end());
}

// What an edit of members, name or colour decides; what the controller derives from the members (features,
// parameter, states) is left out.
QString membership(const Group& group)
{
    // The bars keep the three id lists apart, so an id that changed from one list to another would
    // still change the text.
    return group.name().text() + u'|' + QString::number(group.color()) + u'|'
        + idList(group.lightIds()).join(u',') + u'|' + idList(group.sensorIds()).join(u',') + u'|'
        + idList(group.switchIds()).join(u',');
}

class GroupWritingTest : public test::GroupRepositoryFixture
{
protected:
    GroupWritingTest()
    {
        // Runs before a test takes its requestCount(), so the writes of this first lookup stay out
        // of the test's own list.
        valueOf(repository->findAll());
        for (const char* groupId : { "g1", "g2", "g3", "g4" }) {
            const auto aggregated
                = valueOf(aggregatedGroupMapping->findByGroupId(QString::fromLatin1(groupId)));
            const std::pair<std::optional<QString>, const char*> names[]
                = { { aggregated->automaticLightControlId(), "ALC " },
                      { aggregated->motionSensorControlId(), "MSC " },
                      { aggregated->lightSensorGroupId(), "LSG " },
                      { aggregated->motionSensorGroupId(), "MSG " } };
            for (const auto& [id, kind] : names) {
                // Ids that do not start with n keep their own form in the expected requests, as
                // alc1 and msc1 do; a control or sensor group that is not set is skipped.
                if (id && id->startsWith(u'n'))
                    m_automationNames.append({ *id, QLatin1String(kind) + QLatin1String(groupId) });
            }
        }
    }

    // The writes since `from`, with the ids of the controls and sensor groups that the first lookup created
    // replaced by what they are for ("ALC g2", "MSG g3", ...).
    QStringList writesSince(qsizetype from) const
    {
        QStringList writes;
        // Takes each line by value because the replacements below change it.
        for (QString line : requestsSince(from)) {
            // Reads are left out, so the expected lists do not depend on what happens to be
            // cached.
            if (line.startsWith(QStringLiteral("GET ")))
                continue;
            // The word boundaries keep an id such as n1 from matching inside n12, while it still
            // matches between a slash and a question mark or inside quotes.
            for (const auto& [id, name] : m_automationNames)
                line.replace(QRegularExpression(QStringLiteral("\\b") + id + QStringLiteral("\\b")), name);
            writes.append(line);
        }
        return writes;
    }

    // For edits that should succeed. Tests that expect a failure call runTask() instead and look
    // at the outcome.
    Group update(const Group& desired) { return valueOf(repository->update(desired)); }

    LightScene scene(const char* id)
    {
        const auto found = valueOf(sceneRepository->findByIds(ids({ id })));
        return *found.begin();
    }

    static Group::Devices devicesOf(std::initializer_list<domain::LogicalDeviceValue> devices)
    {
        Group::Devices set;
        for (const auto& device : devices)
            set.insert(device);
        return set;
    }

    // addDevices() and removeDevices() take the devices the group has now next to the ones that
    // change. This resolves them from the group's ids through the current device repository, so
    // after logInAgain() it uses the new one.
    Group::Devices devicesHeldBy(const Group& group) const
    {
        return logicalDevices->getDevices(group.deviceIds());
    }

private:
    QList<std::pair<QString, QString>> m_automationNames;
};

// Each edit, read back after a new login with empty caches, is what the caller asked for.
TEST_F(GroupWritingTest, EditsSurviveAFreshLogin)
{
    using Edit = std::function<std::variant<Group, LightScene>()>;
    // The edit returns the object the caller asked for, which becomes the expected value. It is a
    // variant because some rows edit a group and others a scene.
    struct Row
    {
        const char* name;
        Edit edit;
    };
    // The rows run in this order on one controller, so each starts from what the earlier ones
    // stored; the row that removes g2 from its scenes has to follow the one that updates g2 in
    // sc2. The lambdas read their objects only when called, and so use the repositories that the
    // previous logInAgain() built.
    const Row rows[] = {
        { "rename only", [&] { return update(group("g1").rename(QStringLiteral("Front office"))); } },
        { "colour -1 to 4 keeping the icon tag",
            [&] { return update(group("g1").copyWith({ .newColor = 4 })); } },
        { "dimmable light and light sensor join a group in three scenes",
            [&] {
                const Group corridor = group("g3");
                return update(
                    corridor.addDevices(devicesHeldBy(corridor), devicesOf({ device("l7"), device("ls1") })));
            } },
        { "a push-button leaves and a light joins in one change",
            [&] {
                // Both steps get the devices of the unedited office, so the set handed to
                // addDevices() still includes the button that leaves.
                const Group office = group("g1");
                return update(office.removeDevices(devicesHeldBy(office), devicesOf({ device("s13") }))
                                  .addDevices(devicesHeldBy(office), devicesOf({ device("l6") })));
            } },
        { "fixed to automatic colour temperature",
            [&] {
                return valueOf(sceneRepository->update(
                    scene("sc2").addOrUpdateScenario(group("g2"), { domain::AutomaticColorTemperature {} })));
            } },
        { "presence detection removed",
            [&] {
                const LightScene morning = scene("sc1");
                // Works on a copy of all scenarios and replaces only the function list of g1, so
                // other groups in the scene keep theirs.
                LightScene::Scenarios scenarios = morning.scenarios();
                LightScene::Functions kept;
                for (const domain::LightFunction& function : morning.functions(QStringLiteral("g1"))) {
                    if (function.type() != domain::LightFunctionType::motionSensorControl)
                        kept.append(function);
                }
                scenarios.insert(QStringLiteral("g1"), kept);
                return valueOf(sceneRepository->update(morning.copyWith({ .scenarios = scenarios })));
            } },
        { "a scene made default",
            [&] { return valueOf(sceneRepository->update(scene("sc1").copyWith({ .isDefault = true }))); } },
        { "the last scene of a colour group removed",
            [&] {
                const Group meeting = group("g2");
                LightScene::Groups removed;
                removed.insert(meeting);
                // This update is only awaited. The one on sc2 takes the last scene from g2, and
                // its result is what gets compared.
                valueOf(sceneRepository->update(scene("sc1").removeGroups(removed)));
                return valueOf(sceneRepository->update(scene("sc2").removeGroups(removed)));
            } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto desired = row.edit();
        // Without this the read below could be answered from a cache or from the state the edit
        // published, and would prove nothing about the controller.
        logInAgain();
        if (const auto* edited = std::get_if<Group>(&desired)) {
            // Every attribute: features, parameters and function states too, not only what was edited.
            EXPECT_EQ(group(edited->id().toLatin1().constData()).toString(), edited->toString());
        } else {
            // The local variable hides the fixture's method of the same name, hence the this-> in
            // the call below.
            const auto& scene = std::get<LightScene>(desired);
            EXPECT_EQ(this->scene(scene.id().toLatin1().constData()).toString(), scene.toString());
        }
    }
    // Looks at what the last row left: once its scenes are gone, g2 must no longer have a state
    // for automatic colour control.
    const Group meeting = group("g2");
    EXPECT_FALSE(meeting.lightFunctionStates().contains(domain::LightFunctionType::automaticColorControl));
}

TEST_F(GroupWritingTest, RenameOnlyIsOnePut)
{
    const qsizetype from = requestCount();
    update(group("g1").rename(QStringLiteral("Front office")));
    EXPECT_EQ(
        writesSince(from), QStringList { R"(PUT rest/devices/lights/groups/g1 {"name":"Front office"})" });
    // held() starts no lookup, so the update itself must have published the new name.
    EXPECT_EQ(held("g1").name().text(), QStringLiteral("Front office"));
}

TEST_F(GroupWritingTest, ColourJoinsTheCurrentTags)
{
    const qsizetype from = requestCount();
    update(group("g1").copyWith({ .newColor = 4 }));
    // The request carries the whole tag list, not just the new tag: the icon tag already stored,
    // then the colour.
    EXPECT_EQ(writesSince(from),
        QStringList { R"(POST rest/devices/lights/groups/g1 {"tags":["icon=desk","color: 4"]})" });
}

// Stored states equal the wanted ones, but a light control that cannot run stops every automatic control
// of the group; of the light parameter only what changed is written.
TEST_F(GroupWritingTest, ParameterChangeWritesOnlyWhatDiffersAndStopsTheControls)
{
    const Group meeting = group("g2");
    const qsizetype from = requestCount();
    update(meeting.setLightParameter(meeting.lightParameter().copyWith(domain::Brightness::fromDali(100))));
    // The level goes out before the controls are stopped. The list stands in parentheses because
    // the macro would otherwise split it at the commas between its elements.
    EXPECT_EQ(writesSince(from),
        (QStringList { R"(PUT rest/devices/lights/groups/g2/levelcontrol {"level":100})",
            R"(PUT rest/devices/taskmodules/ALC g2 {"active":false})",
            R"(PUT rest/devices/taskmodules/MSC g2 {"active":false})",
            R"(PUT rest/devices/taskmodules/hcl1 {"active":false})",
            R"(PUT rest/devices/taskmodules/hcl2 {"active":false})" }));
}

TEST_F(GroupWritingTest, AddingALightAndALightSensorGivesTheLightControlTheGroupsScenes)
{
    const Group corridor = group("g3");
    const qsizetype from = requestCount();
    update(corridor.addDevices(devicesHeldBy(corridor), devicesOf({ device("l7"), device("ls1") })));
    // Holds two requests joined by a bar, with the scene id as %1 in both. One arg() call fills
    // both places and split() makes two lines of it, so sc1 gives a POST with its sceneUrl and a
    // PUT with its sceneMemory.
    const QString memory = QStringLiteral(
        R"(POST rest/devices/taskmodules/ALC g3 {"sceneUrl":"/rest/devices/scenes/%1"}|)"
        R"(PUT rest/devices/taskmodules/ALC g3 {"scene":{"id":"%1","sceneMemory":{"active":false}}})");
    // Ten writes in all: the light in a batch, the sensor into the light sensor group, two for
    // each of the three scenes, then the stop of both controls. The body inside the batch is
    // itself JSON text in a string, which is why its quotes are escaped.
    const QStringList expected
        = QStringList { QStringLiteral(
                            R"(POST rest {"messages":[{"action":"POST","url":"rest/devices/lights/groups/g3",)"
                            R"("body":"{\"deviceUrl\":\"/rest/devices/lights/l7\"}",)"
                            R"("contentType":"text/json; charset=\"utf-8\""}]})"),
              QStringLiteral(
                  R"(POST rest/devices/controls/sensors/groups/LSG g3 {"deviceUrl":"/rest/devices/controls/sensors/ls1"})") }
        + memory.arg(u"sc1").split(u'|') + memory.arg(u"sc2").split(u'|') + memory.arg(u"sc3").split(u'|')
        + QStringList { QStringLiteral(R"(PUT rest/devices/taskmodules/ALC g3 {"active":false})"),
              QStringLiteral(R"(PUT rest/devices/taskmodules/MSC g3 {"active":false})") };
    EXPECT_EQ(writesSince(from), expected);
}

TEST_F(GroupWritingTest, AJoiningLightIsWrittenBeforeALeavingPushButton)
{
    const Group office = group("g1");
    const qsizetype from = requestCount();
    update(office.removeDevices(devicesHeldBy(office), devicesOf({ device("s13") }))
               .addDevices(devicesHeldBy(office), devicesOf({ device("l6") })));
    // The edit names the removal first, yet the light's batch is expected first: the order of the
    // calls on Group does not set the order of the writes. The two controls then drop their link
    // to td13 before td13 loses g1 as output.
    EXPECT_EQ(writesSince(from),
        (QStringList {
            QStringLiteral(R"(POST rest {"messages":[{"action":"POST","url":"rest/devices/lights/groups/g1",)"
                           R"("body":"{\"deviceUrl\":\"/rest/devices/lights/l6\"}",)"
                           R"("contentType":"text/json; charset=\"utf-8\""}]})"),
            QStringLiteral("DELETE rest/devices/taskmodules/msc1?linkId=td13"),
            QStringLiteral("DELETE rest/devices/taskmodules/alc1?linkId=td13"),
            QStringLiteral("DELETE rest/devices/taskmodules/td13?outputId=g1") }));
}

// The rename reached the controller, the level did not: the published group says so, and the caller learns
// of the failure.
TEST_F(GroupWritingTest, AFailedLevelWriteLeavesTheGroupAsTheControllerHoldsIt)
{
    const Group office = group("g1");
    // Only the level request is made to fail, so the rename can still get through.
    controller->failFirst("PUT", QStringLiteral("rest/devices/lights/groups/g1/levelcontrol"), 500);

    // runTask() keeps the failure in the outcome, so the published state can be checked after it
    // as well.
    const auto outcome = test::runTask(repository->update(
        office.rename(QStringLiteral("Front office"))
            .setLightParameter(office.lightParameter().copyWith(domain::Brightness::fromDali(100)))));

    EXPECT_THROW(outcome.rethrow(), domain::DomainErrorException);
    // The edit is split in two: the name is the new one, while the brightness is still 200 and not
    // the wanted 100.
    EXPECT_EQ(held("g1").name().text(), QStringLiteral("Front office"));
    EXPECT_EQ(held("g1").lightParameter().brightness(), domain::Brightness::fromDali(200));
}

// A push-button whose function drives no group refuses the whole change before anything of it is
// written: neither the new name nor the light that joins with the button reaches the controller.
TEST_F(GroupWritingTest, AScenePushButtonCannotJoinAGroup)
{
    const Group corridor = group("g3");
    const qsizetype from = requestCount();

    const auto outcome = test::runTask(repository->update(
        corridor.rename(QStringLiteral("Hall"))
            .addDevices(devicesHeldBy(corridor), devicesOf({ device("l7"), device("s1") }))));

    // Stops the test here if the update went through, since the code below needs an exception to
    // rethrow.
    ASSERT_TRUE(outcome.threw());
    try {
        // An exception that is not a std::logic_error is not caught here and fails the test.
        outcome.rethrow();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "BasicSwitch(s1) is not configured as group switch");
    }
    // Uses requestsSince() rather than writesSince(), so not even a GET may have been sent.
    EXPECT_EQ(requestsSince(from), QStringList());
    EXPECT_EQ(membership(held("g3")), membership(corridor));
}

// The full refresh read the group list before the rename landed; it must not publish after the rename's
// own refresh.
TEST_F(GroupWritingTest, AnOlderFullRefreshNeverOverwritesAWritesRefresh)
{
    const Group office = group("g1");
    // With the cache emptied, findAll() has to ask the controller, and the answer delay gives the
    // refresh and the rename time to overlap.
    groups->invalidateAll();
    controller->setAnswerDelay(std::chrono::milliseconds(20));

    auto writing = repository->update(office.rename(QStringLiteral("Front office")));
    auto refreshing = repository->findAll();
    // Both tasks must have finished before the check; otherwise a late publication by the refresh
    // could go unnoticed.
    valueOf(std::move(writing));
    valueOf(std::move(refreshing));

    EXPECT_EQ(held("g1").name().text(), QStringLiteral("Front office"));
}

TEST_F(GroupWritingTest, CreateReturnsBeforeTheGroupIsPublished)
{
    const qsizetype from = requestCount();
    const Group created
        = valueOf(repository->create(Group::createNew(QStringLiteral("Lab")).copyWith({ .newColor = 3 })));

    EXPECT_EQ(created.name().text(), QStringLiteral("Lab"));
    EXPECT_EQ(created.color(), 3);
    // Must be checked before anything lets the event loop run on, because the group is published
    // later, as the wait below shows.
    EXPECT_FALSE(repository->has(created.id()));
    // The colour needs a request of its own: its path contains the id, which is known only once
    // the first POST has been answered.
    EXPECT_EQ(writesSince(from),
        (QStringList { QStringLiteral(R"(POST rest/devices/lights/groups {"name":"Lab"})"),
            QStringLiteral(R"(POST rest/devices/lights/groups/%1 {"tags":["color: 3"]})")
                .arg(created.id()) }));
    // Keeps processing events until the group is there, for at most five seconds, so the
    // publication can happen during the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return repository->has(created.id()); }, 5000));
    EXPECT_EQ(held(created.id().toLatin1().constData()).color(), 3);
}

// The group's controls, sensor groups and HCL curves go with it; the touch dims stay with their buttons.
TEST_F(GroupWritingTest, DeleteTakesTheGroupsAutomationAlong)
{
    const qsizetype from = requestCount();
    valueOf(repository->deleteById(QStringLiteral("g2")));

    // Each control goes before the sensor group listed after it, and the group itself goes last.
    // The names still resolve because the fixture recorded the ids before the deletion.
    EXPECT_EQ(writesSince(from),
        (QStringList { QStringLiteral("DELETE rest/devices/taskmodules/ALC g2"),
            QStringLiteral("DELETE rest/devices/controls/sensors/groups/LSG g2"),
            QStringLiteral("DELETE rest/devices/taskmodules/MSC g2"),
            QStringLiteral("DELETE rest/devices/controls/sensors/groups/MSG g2"),
            QStringLiteral("DELETE rest/devices/taskmodules/hcl1"),
            QStringLiteral("DELETE rest/devices/taskmodules/hcl2"),
            QStringLiteral("DELETE rest/devices/lights/groups/g2") }));
    EXPECT_FALSE(repository->has(QStringLiteral("g2")));
    // Four groups were loaded, so three remain.
    EXPECT_EQ(repository->state().size(), 3u);
    EXPECT_TRUE(controller->resources().get(QStringLiteral("rest/devices/taskmodules/ctd12")));
}

// The values are written as given and published as given; a group without values sends nothing.
TEST_F(GroupWritingTest, LightParametersOfManyGroupsInOneBatch)
{
    const Group office = group("g1");
    const Group dimmed
        = office.setLightParameter(office.lightParameter().copyWith(domain::Brightness::fromDali(100)));
    domain::GroupRepository::GroupSet written;
    written.insert(dimmed);
    // This is the group without values; it is in the set to show that it adds nothing to the
    // batch.
    written.insert(group("g4"));
    const qsizetype from = requestCount();

    valueOf(repository->updateGroupsLightParameters(written));

    const QStringList writes = writesSince(from);
    // Stops the test on any other count, as first() below needs an element.
    ASSERT_EQ(writes.size(), 1);
    EXPECT_TRUE(writes.first().contains(QStringLiteral("groups/g1/levelcontrol")));
    EXPECT_FALSE(writes.first().contains(QStringLiteral("groups/g4")));
    EXPECT_EQ(held("g1"), dimmed);
    EXPECT_EQ(held("g1").lightParameter().brightness(), domain::Brightness::fromDali(100));
}

// A light belongs to one group: it leaves the old group on the controller before it joins the new one.
TEST_F(GroupWritingTest, MovingALightWritesTheRemovalBeforeTheTarget)
{
    domain::GroupService service(repository, logicalDevices);
    const qsizetype from = requestCount();

    valueOf(service.moveDevicesToGroup(group("g3"), devicesOf({ device("l1") })));

    // %1 is the action, %2 the group and %3 the part that differs: the removal names the light in
    // parameters, the joining in a body.
    const QString batch
        = QStringLiteral(R"(POST rest {"messages":[{"action":"%1","url":"rest/devices/lights/groups/%2",)"
                         R"(%3,"contentType":"text/json; charset=\"utf-8\""}]})");
    // Removal and joining are expected as two separate batches, which fixes their order. Only the
    // first two writes are compared; what follows them is left open.
    EXPECT_EQ(writesSince(from).mid(0, 2),
        (QStringList { batch.arg(u"DELETE", u"g1", uR"("parameters":["deviceId=l1"])"),
            batch.arg(u"POST", u"g3", uR"("body":"{\"deviceUrl\":\"/rest/devices/lights/l1\"}")") }));
    // The lists below then come from the controller: l3 stays alone in g1, and the moved l1 stands
    // after l2 in g3.
    logInAgain();
    EXPECT_EQ(idList(group("g1").lightIds()), QStringList { "l3" });
    EXPECT_EQ(idList(group("g3").lightIds()), (QStringList { "l2", "l1" }));
}

} // namespace
