#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/communication/communication_error_exception.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"
#include "support/controller/light_management_fixture.h"
#include "support/log_capture.h"
#include "support/run_task.h"

namespace {

using domain::DomainError;

template <typename T> QCoro::Task<> ignoringResult(QCoro::Task<T> task)
{
    co_await std::move(task);
}

class LightManagementClientsTest : public test::LightManagementFixture
{
};

struct ExpectedRequest
{
    const char* name;
    std::function<QCoro::Task<>()> operation;
    QByteArray method;
    QString path;
    QByteArray body;
};

// The bodies the controller reads literally: which paths carry a leading "/", the fixed identify time,
// the two-character body of a scene call, the order of keys.
TEST_F(LightManagementClientsTest, RequestsAreSentByteForByte)
{
    const QString g1 = QStringLiteral("g1");
    const QString s1 = QStringLiteral("s1");
    const QString c1 = QStringLiteral("c1");
    const QString tm1 = QStringLiteral("tm1");
    const ExpectedRequest rows[] = {
        { "group_add_scene", [&] { return groupApi->addScene(g1, s1); }, "POST",
            "rest/devices/lights/groups/g1", R"({"sceneUrl":"/rest/devices/scenes/s1"})" },
        { "group_remove_scene", [&] { return groupApi->removeScene(g1, s1); }, "DELETE",
            "rest/devices/lights/groups/g1?sceneId=s1", "" },
        { "group_colour_temperature", [&] { return groupApi->putGroupColorTemperature(g1, 4000); }, "PUT",
            "rest/devices/lights/groups/g1/colorcontrol", R"({"colorTemperature":{"value":4000}})" },
        { "group_scene_memory",
            [&] { return groupApi->putSceneMemory(g1, s1, dto::Json::parse(R"({"onoff":{"on":true}})")); },
            "PUT", "rest/devices/lights/groups/g1",
            R"({"scene":{"id":"s1","sceneMemory":{"onoff":{"on":true}}}})" },
        { "group_tags", [&] { return groupApi->setGroupTags(g1, { dto::Tag::color(3) }); }, "POST",
            "rest/devices/lights/groups/g1", R"({"tags":["color: 3"]})" },
        { "group_rename", [&] { return groupApi->renameGroup(g1, QStringLiteral("Hall")); }, "PUT",
            "rest/devices/lights/groups/g1", R"({"name":"Hall"})" },
        { "scene_call", [&] { return sceneApi->callScene(s1); }, "POST",
            "rest/devices/scenes/scenecallers/appcaller?sceneId=s1", "{}" },
        { "scene_no_default_scenes", [&] { return sceneApi->setDefaultScenes({}); }, "PUT",
            "rest/devices/scenes", R"({"defaultScenesList":[]})" },
        { "caller_switch_input", [&] { return sceneApi->setCallerSwitchInput(c1, QStringLiteral("sw1")); },
            "POST", "rest/devices/scenes/scenecallers/c1",
            R"({"deviceUrl":"rest/devices/controls/switches/sw1"})" },
        { "caller_output", [&] { return sceneApi->addSceneCallerOutput(c1, s1); }, "POST",
            "rest/devices/scenes/scenecallers/c1", R"({"sceneUrl":"rest/devices/scenes/s1"})" },
        { "caller_remove_output", [&] { return sceneApi->removeSceneCallerOutput(c1, s1); }, "DELETE",
            "rest/devices/scenes/scenecallers/c1?sceneId=s1", "" },
        { "caller_create",
            [&] {
                return ignoringResult(
                    sceneApi->createCaller(QStringLiteral("switchcaller"), QStringLiteral("Left")));
            },
            "POST", "rest/devices/scenes/scenecallers", R"({"name":"Left","type":"switchcaller"})" },
        { "caller_activate", [&] { return sceneApi->activateCaller(c1); }, "PUT",
            "rest/devices/scenes/scenecallers/c1", R"({"active":true})" },
        { "light_identify",
            [&] { return deviceApi->putLightIdentify(QStringLiteral("l1"), false, std::chrono::seconds(5)); },
            "PUT", "rest/devices/lights/l1/identify", R"({"identify":false,"identifyTime":30})" },
        { "sensor_identify",
            [&] { return deviceApi->putBasicSensorIdentify(s1, true, std::chrono::seconds(30)); }, "PUT",
            "rest/devices/controls/sensors/s1/identify", R"({"identify":true,"identifyTime":30})" },
        { "light_level_unclamped", [&] { return deviceApi->putLightBrightness(QStringLiteral("l1"), 300); },
            "PUT", "rest/devices/lights/l1/levelcontrol", R"({"level":300})" },
        { "sensor_tags",
            [&] { return deviceApi->setSensorTags(s1, { QStringLiteral("UserDescription=Door") }); }, "POST",
            "rest/devices/controls/sensors/s1", R"({"tags":["UserDescription=Door"]})" },
        { "light_delete", [&] { return deviceApi->deleteLight(QStringLiteral("l1")); }, "DELETE",
            "rest/devices/lights?deviceId=l1", "" },
        { "sensor_group_add_sensor",
            [&] { return sensorGroupApi->addSensorToSensorGroup(s1, QStringLiteral("msg1")); }, "POST",
            "rest/devices/controls/sensors/groups/msg1",
            R"({"deviceUrl":"/rest/devices/controls/sensors/s1"})" },
        { "sensor_group_remove_sensor",
            [&] { return sensorGroupApi->removeSensorFromSensorGroup(s1, QStringLiteral("msg1")); }, "DELETE",
            "rest/devices/controls/sensors/groups/msg1?deviceId=s1", "" },
        { "sensor_group_create",
            [&] {
                return ignoringResult(sensorGroupApi->createSensorGroup(
                    QStringLiteral("Hall"), QStringLiteral("motionsensorgroup")));
            },
            "POST", "rest/devices/controls/sensors/groups", R"({"name":"Hall","type":"motionsensorgroup"})" },
        { "module_input_switch",
            [&] { return taskModuleApi->setTaskModuleInputSwitch(tm1, QStringLiteral("sw1")); }, "PUT",
            "rest/devices/taskmodules/tm1", R"({"input":"/rest/devices/controls/switches/sw1"})" },
        { "module_input_sensor_group",
            [&] { return taskModuleApi->setTaskModuleInputSensorGroup(tm1, QStringLiteral("msg1")); }, "PUT",
            "rest/devices/taskmodules/tm1", R"({"input":"/rest/devices/controls/sensors/groups/msg1"})" },
        { "module_output",
            [&] { return taskModuleApi->addOutputGroupToTaskModule(tm1, QStringLiteral("g1")); }, "POST",
            "rest/devices/taskmodules/tm1", R"({"outputUrl":"/rest/devices/lights/groups/g1"})" },
        { "module_remove_output",
            [&] { return taskModuleApi->removeTaskModuleOutputGroup(tm1, QStringLiteral("g1")); }, "DELETE",
            "rest/devices/taskmodules/tm1?outputId=g1", "" },
        { "module_link", [&] { return taskModuleApi->linkTaskModules(tm1, QStringLiteral("tm2")); }, "POST",
            "rest/devices/taskmodules/tm1", R"({"linkUrl":"/rest/devices/taskmodules/tm2"})" },
        { "module_unlink",
            [&] { return taskModuleApi->removeLinkFromTaskModule(tm1, QStringLiteral("tm2")); }, "DELETE",
            "rest/devices/taskmodules/tm1?linkId=tm2", "" },
        { "module_deactivate", [&] { return taskModuleApi->deactivateTaskModule(tm1); }, "PUT",
            "rest/devices/taskmodules/tm1", R"({"active":false})" },
        { "module_no_dimming", [&] { return taskModuleApi->deactivateDimFunction(tm1); }, "PUT",
            "rest/devices/taskmodules/tm1", R"({"dimMode":"DimNone"})" },
        { "module_scene", [&] { return taskModuleApi->addScene(tm1, s1); }, "POST",
            "rest/devices/taskmodules/tm1", R"({"sceneUrl":"/rest/devices/scenes/s1"})" },
        { "module_scene_memory",
            [&] { return taskModuleApi->putSceneMemory(tm1, s1, dto::Json::parse(R"({"level":100})")); },
            "PUT", "rest/devices/taskmodules/tm1", R"({"scene":{"id":"s1","sceneMemory":{"level":100}}})" },
        { "module_create",
            [&] {
                return ignoringResult(taskModuleApi->createTaskModule(
                    QStringLiteral("scenesequencer"), QStringLiteral("Night")));
            },
            "POST", "rest/devices/taskmodules", R"({"name":"Night","type":"scenesequencer"})" },
    };
    for (const ExpectedRequest& row : rows) {
        SCOPED_TRACE(row.name);
        const qsizetype before = requestCount();

        const auto outcome = test::runTask(row.operation());

        EXPECT_FALSE(outcome.threw());
        ASSERT_EQ(requestCount(), before + 1);
        EXPECT_EQ(lastRequest().method, row.method);
        EXPECT_EQ(lastRequest().path, row.path);
        EXPECT_EQ(lastRequest().body, row.body);
        EXPECT_TRUE(lastRequest().signatureValid);
    }
}

TEST_F(LightManagementClientsTest, TaskModuleOperationsAreLogged)
{
    test::LogCapture log;
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("restApi"), true);

    test::runTask(taskModuleApi->deactivateTaskModule(QStringLiteral("tm1")));
    test::runTask(taskModuleApi->getTaskModule(QStringLiteral("tm2")));

    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("restApi"), false);
    EXPECT_TRUE(log.lines.contains(QStringLiteral("RestTaskApi activity false for Task Module with id tm1")));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("RestTaskApi getting Task Module tm2")));
}

TEST_F(LightManagementClientsTest, LightParameterBatchWritesAllThenReadsAllBack)
{
    controller->resources().set(QStringLiteral("rest/devices/lights/groups/g2/levelcontrol"),
        { { "level", 100 }, { "maxLevel", 254 }, { "minLevel", 85 }, { "perceivedBrightness", 10 } });

    const auto outcome = test::runTask(groupApi->updateLightParameters({
        test::lightParameters(QStringLiteral("g1"), std::nullopt, 200, std::nullopt),
        test::lightParameters(QStringLiteral("g2"), std::nullopt, 120, std::nullopt),
    }));

    ASSERT_FALSE(outcome.threw());
    ASSERT_EQ(requestCount(), 1);
    const dto::Json batch = dto::Json::parse(lastRequest().body.toStdString());
    std::vector<std::string> sequence;
    for (const dto::Json& message : batch.at("messages"))
        sequence.push_back(
            message.at("action").get<std::string>() + " " + message.at("url").get<std::string>());
    EXPECT_EQ(sequence,
        (std::vector<std::string> { "PUT rest/devices/lights/groups/g1/levelcontrol",
            "PUT rest/devices/lights/groups/g2/levelcontrol",
            "GET rest/devices/lights/groups/g1/levelcontrol",
            "GET rest/devices/lights/groups/g2/levelcontrol" }));
    ASSERT_EQ(outcome.value->size(), 2);
    EXPECT_EQ(
        outcome.value->value(QStringLiteral("rest/devices/lights/groups/g1/levelcontrol")).at("level"), 200);
    EXPECT_EQ(
        outcome.value->value(QStringLiteral("rest/devices/lights/groups/g2/levelcontrol")).at("level"), 120);
}

TEST_F(LightManagementClientsTest, LightParameterBatchOfOneGroupKeepsOnLevelColourOrder)
{
    const auto outcome = test::runTask(
        groupApi->updateLightParameters({ test::lightParameters(QStringLiteral("g1"), false, 90, 3000) }));

    ASSERT_FALSE(outcome.threw());
    const dto::Json messages = dto::Json::parse(lastRequest().body.toStdString()).at("messages");
    ASSERT_EQ(messages.size(), 6u);
    const char* const urls[] = { "onoff", "levelcontrol", "colorcontrol" };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(messages[i].at("action"), i < 3 ? "PUT" : "GET");
        EXPECT_EQ(messages[i].at("url"), std::string("rest/devices/lights/groups/g1/") + urls[i % 3]);
    }
    EXPECT_EQ(messages[0].at("body"), R"({"on":false})");
    EXPECT_EQ(messages[2].at("body"), R"({"colorTemperature":{"value":3000}})");
    EXPECT_EQ(outcome.value->value(QStringLiteral("rest/devices/lights/groups/g1/colorcontrol"))
                  .at("colorTemperature")
                  .at("minimum"),
        2700);

    const auto nothing = test::runTask(groupApi->updateLightParameters(
        { test::lightParameters(QStringLiteral("g1"), std::nullopt, std::nullopt, std::nullopt) }));
    EXPECT_TRUE(nothing.value->isEmpty());
    EXPECT_EQ(requestCount(), 1);
}

DomainError lightManagementDomainErrorOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const domain::DomainErrorException& exception) {
        return exception.error();
    } catch (...) {
    }
    ADD_FAILURE() << "no DomainErrorException";
    return DomainError::unknown;
}

// The batch as a whole succeeds; a single operation inside it did not, so the operation did not happen.
TEST_F(LightManagementClientsTest, BatchWithAFailedOperationFails)
{
    const auto outcome
        = test::runTask(groupApi->addDevicesToGroup(QStringLiteral("gone"), { QStringLiteral("l1") }));

    ASSERT_TRUE(outcome.threw());
    EXPECT_EQ(lightManagementDomainErrorOf(outcome.error), DomainError::wrongConfiguration);
    EXPECT_EQ(requestCount(), 1);

    EXPECT_FALSE(
        test::runTask(groupApi->addDevicesToGroup(QStringLiteral("g1"), { QStringLiteral("v1") })).threw());
    EXPECT_FALSE(
        test::runTask(groupApi->removeDevicesFromGroup(QStringLiteral("g1"), { QStringLiteral("l1") }))
            .threw());
    const auto group = test::runTask(groupApi->getGroupInformation(QStringLiteral("g1")));
    ASSERT_EQ(group.value->devices->size(), 1);
    EXPECT_EQ(group.value->devices->front().id, QStringLiteral("v1"));
}

struct IncompleteBatchCase
{
    const char* name;
    const char* messages;
    const char* named;
};

// A 200 batch answer that does not answer every operation sent leaves their outcome unknown: a failure
// that names them, never a success.
TEST_F(LightManagementClientsTest, BatchAnswerMissingAnOperationFailsNamingIt)
{
    const char* const g1Delete
        = R"({"action": "DELETE", "url": "rest/devices/lights/groups/g1", "errorCode": 200,)"
          R"( "body": "", "contentType": "application/json"})";
    const IncompleteBatchCase rows[] = {
        { "last_missing", "[%1, %1]", "DELETE rest/devices/lights/groups/g1?deviceId=l3" },
        { "none", "[]", "DELETE rest/devices/lights/groups/g1?deviceId=l1" },
        { "other_url",
            R"([%1, {"action": "DELETE", "url": "rest/devices/lights/groups/g2", "errorCode": 200, "body": "",)"
            R"( "contentType": "application/json"}, %1])",
            "DELETE rest/devices/lights/groups/g1?deviceId=l2" },
        { "other_action",
            R"([%1, %1, {"action": "GET", "url": "rest/devices/lights/groups/g1", "errorCode": 200, "body": "{}",)"
            R"( "contentType": "application/json"}])",
            "DELETE rest/devices/lights/groups/g1?deviceId=l3" },
    };
    for (const IncompleteBatchCase& row : rows) {
        SCOPED_TRACE(row.name);
        const QString messages = QString::fromLatin1(row.messages).arg(QString::fromLatin1(g1Delete));
        controller->injectReply({ 200, (QStringLiteral(R"({"messages": )") + messages + u'}').toUtf8() });

        const auto outcome = test::runTask(groupApi->removeDevicesFromGroup(
            QStringLiteral("g1"), { QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3") }));

        ASSERT_TRUE(outcome.threw());
        try {
            outcome.rethrow();
        } catch (const domain::DomainErrorException& error) {
            EXPECT_EQ(error.error(), DomainError::wrongObjectType);
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromLatin1(row.named)))
                << error.what();
        }
    }
}

// The physical-device repository handles a refused DALI read itself: the monitor must not report it.
TEST_F(LightManagementClientsTest, IgnoredStatusFailsTheReadWithoutAReport)
{
    controller->injectStatus(401);

    const auto refused = test::runTask(deviceApi->getDaliDeviceInformationList({ 401 }));

    EXPECT_EQ(lightManagementDomainErrorOf(refused.error), DomainError::insufficientRights);
    settle();
    EXPECT_TRUE(errors.empty());
}

TEST_F(LightManagementClientsTest, EmptyCallerIdIsRefusedBeforeAnyRequest)
{
    const auto outcome = test::runTask(sceneApi->setCallerSwitchInput(QString(), QStringLiteral("sw1")));

    ASSERT_TRUE(outcome.threw());
    try {
        outcome.rethrow();
    } catch (const domain::CommunicationErrorException& error) {
        EXPECT_EQ(error.error(), domain::CommunicationError::badRequest);
    }
    EXPECT_EQ(requestCount(), 0);
}

// Sent, these would reach the group collection or the lights' parent instead of the object meant.
TEST_F(LightManagementClientsTest, DotSegmentIdsAreRefusedBeforeAnyRequest)
{
    for (const char* id : { ".", "..", "a/.." }) {
        SCOPED_TRACE(id);
        const QString dotted = QString::fromLatin1(id);
        const std::function<QCoro::Task<>()> operations[] = {
            [&] { return groupApi->deleteGroup(dotted); },
            [&] { return ignoringResult(groupApi->getGroupInformation(dotted)); },
            [&] { return groupApi->putGroupOnState(dotted, true); },
            [&] { return groupApi->addDevicesToGroup(QStringLiteral("g1"), { dotted }); },
            [&] { return ignoringResult(deviceApi->getSwitchDetails(dotted)); },
        };
        for (const auto& operation : operations) {
            const auto outcome = test::runTask(operation());
            ASSERT_TRUE(outcome.threw());
            EXPECT_THROW(outcome.rethrow(), infra::DotSegmentIdError);
        }
    }
    EXPECT_EQ(requestCount(), 0);
}

TEST_F(LightManagementClientsTest, SingleCallerReadsAsSwitchCallerWhateverItsType)
{
    controller->resources().set(QStringLiteral("rest/devices/scenes/scenecallers/app"),
        { { "active", true }, { "id", "app" }, { "name", "App" }, { "type", "appcaller" } });

    const auto caller = test::runTask(sceneApi->getSceneCaller(QStringLiteral("app")));

    ASSERT_TRUE(caller.value.has_value());
    const auto* switchCaller = std::get_if<dto::SwitchCaller>(&*caller.value);
    ASSERT_NE(switchCaller, nullptr);
    EXPECT_EQ(switchCaller->type, dto::SceneCallerType::appcaller);
    EXPECT_TRUE(switchCaller->devices.isEmpty());
}

TEST_F(LightManagementClientsTest, ReadsOfTheConfiguration)
{
    const auto motion = test::runTask(deviceApi->getSensorMotionDetection(QStringLiteral("s1")));
    EXPECT_EQ(motion.value, false);
    const auto groups = test::runTask(groupApi->getGroupList());
    EXPECT_EQ(groups.value->groups.front().name, QStringLiteral("Office"));
    const auto whole = test::runTask(showChildrenApi->getShowChildren());
    EXPECT_EQ(whole.value->at("rest").at("rest/devices/scenes/s1").at("name"), "Bright");
    EXPECT_EQ(lastRequest().path, QStringLiteral("rest?showChildren"));

    const auto dali = test::runTask(deviceApi->getDaliDeviceInformationList());
    EXPECT_EQ(dali.value->deviceInformations().value(QStringLiteral("l1"))->daliAddress.address, 4);
    EXPECT_EQ(lastRequest().path, QStringLiteral("rest/mods/dali/interfaces?showChildren"));

    const auto missing = test::runTask(groupApi->getGroupInformation(QStringLiteral("gone")));
    EXPECT_EQ(lightManagementDomainErrorOf(missing.error), DomainError::wrongConfiguration);
}

} // namespace
