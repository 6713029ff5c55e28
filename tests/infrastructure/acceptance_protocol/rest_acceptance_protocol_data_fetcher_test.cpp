#include "domain/light_management/domain_error/domain_error_exception.h"
#include "support/controller/acceptance_protocol_fixture.h"
#include "support/controller/demo_installation.h"

#include <QStringList>
#include <QTimer>

namespace {

using domain::AcceptanceProtocolData;

// One line per record; the device counts by line id, since a line's text form holds much the report ignores.
QStringList linesOf(const AcceptanceProtocolData& data)
{
    QStringList lines { data.networkData.toString(), data.hardwareData.toString(), data.userData.toString() };
    for (const auto& [interface, counts] : data.devicesData.deviceCounts)
        lines.append(interface.id() + QStringLiteral(": ") + foundation::textOf(counts));
    for (const auto& group : data.lightGroups)
        lines.append(group.toString());
    for (const auto& sensor : data.sensors)
        lines.append(sensor.toString());
    for (const auto& coupler : data.switches)
        lines.append(coupler.toString());
    for (const auto& scene : data.scenes)
        lines.append(scene.toString());
    for (const auto& sequence : data.sequences)
        lines.append(sequence.toString());
    return lines;
}

const char* const userLine = "AcceptanceProtocolUserData(username: administrator)";

const char* const gatewayLineCounts = "eth_0a1b2c_9001: {DeviceType.light: 4, DeviceType.basicSensor: 1, "
                                      "DeviceType.basicSwitch: 1}";
const char* const serialLineCounts = "uart__dev_ttyAPP0: {DeviceType.light: 2, DeviceType.basicSensor: 3, "
                                     "DeviceType.basicSwitch: 3}";

// What the realistic installation reads as, whatever the controller: groups, sensors, couplers, scenes and
// schedules.
const char* const installationLines[] = {
    "AcceptanceProtocolLightGroupData(name: Office, lightCount: 2)",
    "AcceptanceProtocolLightGroupData(name: Meeting room, lightCount: 2)",
    "AcceptanceProtocolLightGroupData(name: Corridor, lightCount: 1)",
    "AcceptanceProtocolLightGroupData(name:  Storage , lightCount: 0)",
    "AcceptanceProtocolSensorData(name: Multi-sensor light, id: ms1, assignedGroupNames: [], "
    "userDescription: null)",
    "AcceptanceProtocolSensorData(name: Multi-sensor motion, id: ms2, "
    "assignedGroupNames: [Office], userDescription: null)",
    "AcceptanceProtocolSensorData(name: Window diffuse, id: ls1, assignedGroupNames: [], "
    "userDescription: South window)",
    "AcceptanceProtocolSensorData(name: Window spot, id: ls12, assignedGroupNames: [Office], "
    "userDescription: South window)",
    "AcceptanceProtocolSensorData(name: Locked sensor, id: ls14, assignedGroupNames: [], "
    "userDescription: null)",
    "AcceptanceProtocolSensorData(name: Presence, id: pd1, assignedGroupNames: [], "
    "userDescription: null)",
    "AcceptanceProtocolSwitchData(name: , productDescription: Ombrix LMS Quorvane DALI Key 4, "
    "assignments: [AcceptanceProtocolSwitchAssignmentData(name: LMS Quorvane DALI Key 4; Instance 0, "
    "switchFunction: SwitchFunction.scene, groupNames: [], sceneNames: [Morning, Evening]), "
    "AcceptanceProtocolSwitchAssignmentData(name: LMS Quorvane DALI Key 4; Instance 1, "
    "switchFunction: SwitchFunction.touchDim, groupNames: [Office, Meeting room], "
    "sceneNames: []), "
    "AcceptanceProtocolSwitchAssignmentData(name: LMS Quorvane DALI Key 4; Instance 2, "
    "switchFunction: SwitchFunction.colorTouchDim, groupNames: [Meeting room], "
    "sceneNames: []), "
    "AcceptanceProtocolSwitchAssignmentData(name: LMS Quorvane DALI Key 4; Instance 3, "
    "switchFunction: SwitchFunction.switchOnly, groupNames: [Office], sceneNames: [])])",
    "AcceptanceProtocolSwitchData(name: , productDescription: , "
    "assignments: [AcceptanceProtocolSwitchAssignmentData(name: button, "
    "switchFunction: SwitchFunction.inactive, groupNames: [], sceneNames: [])])",
    "AcceptanceProtocolSwitchData(name: , productDescription: Ombrix Push-button coupler 1, "
    "assignments: [AcceptanceProtocolSwitchAssignmentData(name: Entrance, "
    "switchFunction: SwitchFunction.touchDim, groupNames: [Office, Corridor], "
    "sceneNames: [])])",
    "AcceptanceProtocolSwitchData(name: , productDescription: , "
    "assignments: [AcceptanceProtocolSwitchAssignmentData(name: Radio left, "
    "switchFunction: SwitchFunction.inactive, groupNames: [], sceneNames: [])])",
    "AcceptanceProtocolSwitchData(name: , productDescription: , "
    "assignments: [AcceptanceProtocolSwitchAssignmentData(name: Radio right, "
    "switchFunction: SwitchFunction.inactive, groupNames: [], sceneNames: [])])",
    "AcceptanceProtocolSceneData(name: Morning, isDefault: false, "
    "groups: [AcceptanceProtocolSceneGroupData(groupName: Office, "
    "motionControlSetting: MotionControlSetting.full, shutOffDelay: 120, "
    "baseLightLevel: null, followUpTime: null, dimSetting: DimSetting.fixedValue, "
    "dimValue: 100, colorTemperatureSetting: ColorTemperatureSetting.none, "
    "sequencerName: null, colorTemperature: null), "
    "AcceptanceProtocolSceneGroupData(groupName: Meeting room, "
    "motionControlSetting: MotionControlSetting.none, shutOffDelay: null, "
    "baseLightLevel: null, followUpTime: null, dimSetting: DimSetting.fixedValue, "
    "dimValue: 86, colorTemperatureSetting: ColorTemperatureSetting.none, "
    "sequencerName: null, colorTemperature: null), "
    "AcceptanceProtocolSceneGroupData(groupName: Corridor, "
    "motionControlSetting: MotionControlSetting.none, shutOffDelay: null, "
    "baseLightLevel: null, followUpTime: null, dimSetting: DimSetting.fixedValue, "
    "dimValue: null, colorTemperatureSetting: ColorTemperatureSetting.none, "
    "sequencerName: null, colorTemperature: null)])",
    "AcceptanceProtocolSceneData(name: Evening, isDefault: true, "
    "groups: [AcceptanceProtocolSceneGroupData(groupName: Office, "
    "motionControlSetting: MotionControlSetting.off, shutOffDelay: null, "
    "baseLightLevel: null, followUpTime: null, dimSetting: DimSetting.fixedValue, "
    "dimValue: 22, colorTemperatureSetting: ColorTemperatureSetting.none, "
    "sequencerName: null, colorTemperature: null), "
    "AcceptanceProtocolSceneGroupData(groupName: Meeting room, "
    "motionControlSetting: MotionControlSetting.none, shutOffDelay: null, "
    "baseLightLevel: null, followUpTime: null, dimSetting: DimSetting.fixedValue, "
    "dimValue: 57, colorTemperatureSetting: ColorTemperatureSetting.value, "
    "sequencerName: null, colorTemperature: 3000), "
    "AcceptanceProtocolSceneGroupData(groupName: Corridor, "
    "motionControlSetting: MotionControlSetting.none, shutOffDelay: null, "
    "baseLightLevel: null, followUpTime: null, dimSetting: DimSetting.off, dimValue: null, "
    "colorTemperatureSetting: ColorTemperatureSetting.none, sequencerName: null, "
    "colorTemperature: null)])",
    "AcceptanceProtocolSceneData(name: Cleaning, isDefault: false, "
    "groups: [AcceptanceProtocolSceneGroupData(groupName: Corridor, "
    "motionControlSetting: MotionControlSetting.none, shutOffDelay: null, "
    "baseLightLevel: null, followUpTime: null, dimSetting: DimSetting.fixedValue, "
    "dimValue: null, colorTemperatureSetting: ColorTemperatureSetting.none, "
    "sequencerName: null, colorTemperature: null)])",
    "AcceptanceProtocolSequenceData(name: Workdays, "
    "entries: {ScheduleEntry(event: ScheduleEvent.absoluteTime(time: Time(hour: 7, "
    "minute: 5), weekdays: {Weekday.mon, Weekday.tue, Weekday.wed, Weekday.thu, "
    "Weekday.fri}), output: ScheduleOutput.singleScene(id: sc1, name: Morning)), "
    "ScheduleEntry(event: ScheduleEvent.astro(type: AstroEventType.sunset, "
    "maxTime: Time(hour: 21, minute: 0), minTime: Time(hour: 16, minute: 0), offset: 15, "
    "weekdays: {Weekday.mon, Weekday.tue, Weekday.wed, Weekday.thu, Weekday.fri, "
    "Weekday.sat, Weekday.sun}), output: ScheduleOutput.singleScene(id: sc2, "
    "name: Evening))})",
    "AcceptanceProtocolSequenceData(name: Weekend, "
    "entries: {ScheduleEntry(event: ScheduleEvent.absoluteTime(time: Time(hour: 9, "
    "minute: 30), weekdays: {Weekday.sat}), output: ScheduleOutput.singleScene(id: sc1, "
    "name: Morning)), ScheduleEntry(event: ScheduleEvent.absoluteTime(time: Time(hour: 9, "
    "minute: 30), weekdays: {Weekday.sun}), output: ScheduleOutput.singleScene(id: sc3, "
    "name: Cleaning)), "
    "ScheduleEntry(event: ScheduleEvent.astro(type: AstroEventType.sunrise, "
    "maxTime: Time(hour: 8, minute: 0), minTime: Time(hour: 6, minute: 0), offset: 0, "
    "weekdays: {Weekday.mon, Weekday.tue, Weekday.wed, Weekday.thu, Weekday.fri, "
    "Weekday.sat, Weekday.sun}), output: ScheduleOutput.singleScene(id: sc1, "
    "name: Morning))})",
};

class DataFetcherTest : public test::AcceptanceProtocolFixture
{
protected:
    // The controller's own lines, the user, the device counts of the lines the controller reads, then the
    // installation.
    static QStringList expected(
        std::initializer_list<const char*> controllerLines, std::initializer_list<const char*> lineCounts)
    {
        QStringList lines;
        for (const char* line : controllerLines)
            lines.append(QString::fromUtf8(line));
        lines.append(QString::fromUtf8(userLine));
        for (const char* line : lineCounts)
            lines.append(QString::fromUtf8(line));
        for (const char* line : installationLines)
            lines.append(QString::fromUtf8(line));
        return lines;
    }

    QStringList fetchedLines()
    {
        test::runTask(fetcher->fetchData()).rethrow();
        if (!fetcher->data())
            return { QStringLiteral("no data") };
        QStringList lines = linesOf(*fetcher->data());
        lines.replaceInStrings(controller->host(), QStringLiteral("<controller>"));
        return lines;
    }

    // Every progress value the fetcher publishes from now on.
    std::vector<int> progress;
    std::shared_ptr<infra::RestAcceptanceProtocolDataFetcher> fetcher
        = std::make_shared<infra::RestAcceptanceProtocolDataFetcher>(dependencies);
    foundation::StreamSubscription progressSubscription
        = fetcher->progress().listen([this](const int& value) { progress.push_back(value); });
};

TEST_F(DataFetcherTest, WifiHotspotControllerReadsAsItsReport)
{
    logInAs(test::Persona::wifiSuperuser());
    // Hotspot mode: DHCP and the address the application uses; the name the controller announces. Its own
    // line only: gateway lanes are an Apex's.
    EXPECT_EQ(fetchedLines(),
        expected({ "AcceptanceProtocolNetworkData(hotspotData: AcceptanceProtocolHotspotData(ssid: QV-1, "
                   "isWifiActive: true, mode: Hotspot, isDhcpActive: true, ipAddress: <controller>), "
                   "ethernetData: null)",
                     "AcceptanceProtocolHardwareData(isApex: false, controllerName: Quorvane, "
                     "serialNumber: a1b2c3d4e5f6, hardwareVersion: -, firmwareVersion: 3.1.2-rc4)" },
            { serialLineCounts }));
}

TEST_F(DataFetcherTest, ApexEthernetControllerReadsAsItsReport)
{
    logInAs(test::Persona::apexSuperuser());
    controller->resources().set(QStringLiteral("rest/system/network/interfaces"),
        test::ResourceStore::Json::parse(
            R"({"interfaces":[{"addressEntries":[{"address":"10.0.0.2","broadcast":"10.0.0.255",)"
            R"("netmask":"255.255.255.0"}],"hwAddress":"00:11","mode":{"role":"StaticIP","config":)"
            R"({"address":"10.0.0.2","gateway":"10.0.0.1"}},"name":"eth0"},{"addressEntries":[],)"
            R"("hwAddress":"","mode":{"role":"Bridge","description":"x"},"name":"lo"}],)"
            R"("defaultGateway":"10.0.0.1","dnsServers":["10.0.0.1"]})"));
    // Only the interface with an address; the serial number row of an apex; its lines are gateway lanes,
    // so the serial line is not read.
    EXPECT_EQ(fetchedLines(),
        expected({ "AcceptanceProtocolNetworkData(hotspotData: null, "
                   "ethernetData: [AcceptanceProtocolEthernetData(interfaceName: eth0, address: 10.0.0.2, "
                   "netmask: 255.255.255.0, useDhcp: false, gateway: null, broadcast: 10.0.0.255, "
                   "dnsServer: null)])",
                     "AcceptanceProtocolHardwareData(isApex: true, controllerName: Quorvane, "
                     "serialNumber: QVA-8f14e45f-ceea-467f-a0e6-3b6f2a9c1d2e, hardwareVersion: -, "
                     "firmwareVersion: 3.1.2-rc4)" },
            { gatewayLineCounts }));
}

// The demo installation as quorvane-simulator serves it, logged in as its administrator.
class DemoInstallationTest : public test::AcceptanceProtocolFixture
{
protected:
    DemoInstallationTest()
        : AcceptanceProtocolFixture(false)
    {
        const test::Persona persona = test::Persona::wifiSuperuser();
        test::installDemoInstallation(*controller, persona);
        quorvane = test::valueOf(
            connection->connect(domain::QuorvaneAddress(domain::IP(controller->host()), controller->port()),
                domain::Username(persona.user), domain::Password(persona.password)));
        test::runTask(schedules->reload()).rethrow();
    }
};

TEST_F(DemoInstallationTest, TheReportNamesTheControllerAndTheDashboardCountsEachCouplerOnce)
{
    infra::RestAcceptanceProtocolDataFetcher fetcher(dependencies);
    test::runTask(fetcher.fetchData()).rethrow();
    ASSERT_TRUE(fetcher.data());
    EXPECT_EQ(fetcher.data()->hardwareData.controllerName, QStringLiteral("Quorvane"));
    // The push-button, the two-button coupler, the controller's own button and the two 4-fold couplers, as
    // the report lists them. Lights count as logical lights, the two virtual ones among them, and sensors by
    // technology URL, so the multi-sensor's two functions count as two.
    EXPECT_EQ(fetcher.data()->switches.size(), 5);
    EXPECT_EQ(test::valueOf(physicalDevices->count()), (domain::PhysicalDeviceCount { 8, 4, 5 }));
}

class EmptyControllerTest : public test::AcceptanceProtocolFixture
{
protected:
    EmptyControllerTest()
        : AcceptanceProtocolFixture(false)
    {
    }
};

TEST_F(EmptyControllerTest, CountsThreeStepsAndCompletesWithAHundred)
{
    using Json = test::ResourceStore::Json;
    const std::pair<const char*, const char*> emptyLists[] = {
        { "rest/devices/lights", R"({"actionResend":[],"deviceCount":0,"devices":[]})" },
        { "rest/devices/controls/sensors", R"({"deviceCount":0,"devices":[]})" },
        { "rest/devices/controls/switches", R"({"deviceCount":0,"devices":[]})" },
        { "rest/mods/dali/interfaces",
            R"({"daliInstancesCount":0,"daliInstancesFoundCount":0,"daliInstances":[]})" },
        { "rest/devices/scenes", R"({"scenes":[],"sceneCount":0,"defaultScenesList":[]})" },
        { "rest/devices/lights/groups", R"({"groupCount":0,"groups":[]})" },
        { "rest/devices/controls/sensors/groups", R"({"groupCount":0,"groups":[]})" },
        { "rest/devices/taskmodules", R"({"moduleCount":0,"modules":[]})" },
    };
    for (const auto& [path, list] : emptyLists)
        controller->resources().set(QString::fromLatin1(path), Json::parse(list));
    controller->route(
        "GET", QStringLiteral("rest/mods/dali/interfaces\\?showChildren"), [](const test::SimulatedRequest&) {
            return test::SimulatedReply { 200,
                QByteArrayLiteral(R"({"daliInstancesCount":0,"daliInstances":[]})") };
        });
    logInAs(test::Persona::wifiSuperuser());
    infra::RestAcceptanceProtocolDataFetcher fetcher(dependencies);
    std::vector<int> progress;
    const foundation::StreamSubscription subscription
        = fetcher.progress().listen([&progress](const int& value) { progress.push_back(value); });

    test::runTask(fetcher.fetchData()).rethrow();
    test::spinEventLoop();

    ASSERT_TRUE(fetcher.data());
    // The current value a listener gets first, then the start, the lists read, the fixed step, the network,
    // the hardware (held below 100) and the completion.
    EXPECT_EQ(progress, (std::vector<int> { 0, 0, 0, 33, 66, 99, 100 }));
}

TEST_F(DataFetcherTest, CancelEndsTheGatheringAtTheNextCheckpointWithoutData)
{
    struct Case
    {
        const char* scenario;
        const char* cancelAt;
        // All that is read after the cancel: the rest of a part that has no checkpoint inside.
        QStringList readAfter;
    };
    const Case cases[] = {
        { "while the scene list is read", "GET rest/devices/scenes", {} },
        { "during the light groups, which are read to the end", "GET rest/devices/lights/groups/g1",
            { "GET rest/devices/lights/groups/g2", "GET rest/devices/lights/groups/g3",
                "GET rest/devices/lights/groups/g4" } },
    };
    logInAs(test::Persona::wifiSuperuser());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        auto cancelling = std::make_shared<infra::RestAcceptanceProtocolDataFetcher>(dependencies);
        groups->invalidateAll();
        sensorGroups->invalidateAll();
        scenes->invalidateAll();
        taskModules->invalidateAll();
        devices->invalidateAll();
        const qsizetype from = requestCount();
        const QString cancelAt = QString::fromLatin1(c.cancelAt);
        const QMetaObject::Connection hook
            = QObject::connect(controller.get(), &test::SimulatedController::requestReceived, [&] {
                  const test::SimulatedRequest& last = controller->requests().back();
                  if (QString::fromLatin1(last.method) + u' ' + last.path == cancelAt)
                      test::runTask(cancelling->cancel());
              });

        const auto outcome = test::runTask(cancelling->fetchData());
        QObject::disconnect(hook);

        EXPECT_TRUE(outcome.finished && !outcome.threw());
        EXPECT_FALSE(cancelling->data());
        const QStringList seen = requestsSince(from);
        const qsizetype at = seen.indexOf(cancelAt);
        ASSERT_GE(at, 0);
        EXPECT_EQ(seen.mid(at + 1), c.readAfter);
    }
}

TEST_F(DataFetcherTest, CancelWhileIdleIsForgottenByTheNextGathering)
{
    logInAs(test::Persona::wifiSuperuser());
    test::runTask(fetcher->cancel()).rethrow();
    test::runTask(fetcher->fetchData()).rethrow();
    EXPECT_TRUE(fetcher->data());
}

TEST_F(DataFetcherTest, FailedReadReachesTheCallerAndTheNextGatheringRuns)
{
    logInAs(test::Persona::wifiSuperuser());
    controller->failFirst("GET", QStringLiteral("rest/devices/lights/groups/g2"), 500);

    const auto failed = test::runTask(fetcher->fetchData());
    EXPECT_THROW(failed.rethrow(), domain::DomainErrorException);
    EXPECT_FALSE(fetcher->data());
    ASSERT_FALSE(progress.empty());
    EXPECT_LT(progress.back(), 100);

    test::runTask(fetcher->fetchData()).rethrow();
    EXPECT_TRUE(fetcher->data());
}

TEST_F(DataFetcherTest, SecondCallWhileGatheringReturnsAtOnce)
{
    logInAs(test::Persona::wifiSuperuser());
    auto first = fetcher->fetchData();
    const qsizetype during = requestCount();
    const auto second = test::runTask(fetcher->fetchData(), std::chrono::milliseconds(0));
    EXPECT_TRUE(second.finished);
    EXPECT_FALSE(fetcher->data());
    EXPECT_EQ(requestCount(), during);
    test::runTask(std::move(first)).rethrow();
    EXPECT_TRUE(fetcher->data());
}

// From filled caches each part of a large installation's report takes milliseconds to read: a timer gets its
// turn between the light groups, the sensors, the push-button couplers and the scenes, so they are not read
// in one stretch. Told by the progress, which is published once per row and delivered in the next posted
// turn.
TEST_F(DataFetcherTest, TimersGetATurnBetweenThePartsReadFromFilledCaches)
{
    logInAs(test::Persona::wifiSuperuser());
    test::runTask(fetcher->fetchData()).rethrow();
    QTimer ticker;
    int ticks = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(0);
    std::vector<int> ticksAtRows;
    const foundation::StreamSubscription rows
        = fetcher->progress().listen([&](const int&) { ticksAtRows.push_back(ticks); });

    test::runTask(fetcher->fetchData()).rethrow();
    test::spinEventLoop();

    ASSERT_TRUE(fetcher->data());
    const AcceptanceProtocolData& data = *fetcher->data();
    // From the end: the completion, then one value per row of each part, in the order they are read.
    const qsizetype parts[]
        = { data.scenes.size(), data.switches.size(), data.sensors.size(), data.lightGroups.size() };
    const char* const names[] = { "scenes", "push-button couplers", "sensors", "light groups" };
    auto firstOfPart = static_cast<qsizetype>(ticksAtRows.size()) - 1;
    for (std::size_t part = 0; part + 1 < std::size(parts); ++part) {
        SCOPED_TRACE(names[part]);
        ASSERT_GT(parts[part], 0);
        firstOfPart -= parts[part];
        ASSERT_GT(firstOfPart, 0);
        EXPECT_GT(ticksAtRows[static_cast<std::size_t>(firstOfPart)],
            ticksAtRows[static_cast<std::size_t>(firstOfPart - 1)]);
    }
}

TEST_F(DataFetcherTest, SensorGroupsAreMatchedByTheirWholeIdNotAPartOfIt)
{
    logInAs(test::Persona::wifiSuperuser());
    // The presence control now reads a sensor group whose id only begins with that of the motion sensor's.
    controller->resources().merge(QStringLiteral("rest/devices/taskmodules/msc1"),
        { { "input", "rest/devices/controls/sensors/groups/msg10" } });

    test::runTask(fetcher->fetchData()).rethrow();
    ASSERT_TRUE(fetcher->data());
    for (const auto& sensor : fetcher->data()->sensors) {
        if (sensor.id == u"ms2") {
            EXPECT_EQ(sensor.assignedGroupNames, QList<QString>());
        }
    }
}

} // namespace
