/*
 * Tests the logical device repository, which joins lights, sensors and push-buttons into one set,
 * together with the adapter that identifies devices and switches plug and play off. Reads go
 * through caching clients, so many tests remember requestCount() and then compare the requests
 * sent since, which shows what came from a cache. findAll() and findByIds() also merge their
 * result into the repository's set, which state(), getById() and has() answer from; tests that use
 * getById() therefore read everything first. The failure tests check that this set survives a
 * broken read.
 */
#include "device_repositories_fixture.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "infrastructure/light_management/configuration/show_children_configuration_loader.h"
#include "infrastructure/rest_api/rest_api/rest_show_children_api.h"
#include "support/log_capture.h"

#include <QTimer>

namespace {

using domain::Light;
using domain::LightSensor;
using domain::LightSensorType;
using domain::LightType;
using domain::LogicalDeviceValue;
using domain::MotionDetection;
using domain::MotionSensor;
using test::DeviceRepositoriesFixture;

class LogicalDeviceRepositoryTest : public DeviceRepositoriesFixture
{
protected:
    // The defaults describe a released button without groups or scenes, so each expected button
    // below names only what differs.
    static domain::BasicSwitch pushButton(const char* id, const char* name, domain::SwitchFunction function,
        std::initializer_list<const char*> groupIds = {}, std::initializer_list<const char*> sceneIds = {},
        domain::ButtonState state = domain::ButtonState::released)
    {
        return domain::BasicSwitch(ids(groupIds), QString::fromLatin1(id),
            DeviceRepositoriesFixture::name(name), ids(sceneIds), state, function);
    }

    static QString key4(int instance)
    {
        return QStringLiteral("LMS Quorvane DALI Key 4; Instance %1").arg(instance);
    }

    // The brightness in every expected light sensor of the whole-installation test.
    const domain::Brightness lowest = domain::Brightness::fromDali(85);
};

TEST_F(LogicalDeviceRepositoryTest, TheWholeInstallationReadsAsItsLightsSensorsAndPushButtons)
{
    const Devices found = valueOf(logicalDevices->findAll());

    // The virtual light v1 is listed beside the single lights. The cluster light lc1 is missing on
    // purpose: it is found by id only.
    const Devices expectedLights { Light(QStringLiteral("l1"), name("Desk"), LightType::dimmableLight),
        Light(QStringLiteral("l2"), name("Corridor"), LightType::onOffLight),
        Light(QStringLiteral("l3"), name("Exit"), LightType::emergencyLight),
        Light(QStringLiteral("l4"), name("Meeting"), LightType::tunableWhiteLight),
        Light(QStringLiteral("l5"), name("Meeting warm"), LightType::tunableWhiteLight),
        Light(QStringLiteral("l6"), name("Lounge cold"), LightType::dimmableLight),
        Light(QStringLiteral("l7"), name("Lounge warm"), LightType::dimmableLight),
        Light(QStringLiteral("v1"), name("Lounge"), LightType::tunableWhiteLight) };
    // Each kind is compared on its own and as sorted text, so a failure names the devices that
    // differ and does not depend on the order of reading.
    EXPECT_EQ(texts(only<Light>(found)), texts(expectedLights));

    // "ls13" is gone (its extended information answered 404); "ls14" stays plain (401); "ls1" shows the
    // description that "ls12" carries for their common technology URL; "ls1" is not the spot sensor of
    // ".../ls12".
    const std::optional<QString> window = QStringLiteral("South window");
    const Devices expectedSensors {
        LightSensor(
            lowest, false, QStringLiteral("ms1"), LightSensorType::normal, name("Multi-sensor light"), {}),
        MotionSensor(
            true, QStringLiteral("ms2"), name("Multi-sensor motion"), MotionDetection::motionDetected, {}),
        LightSensor(
            lowest, false, QStringLiteral("ls1"), LightSensorType::diffuse, name("Window diffuse"), window),
        LightSensor(lowest, true, QStringLiteral("ls12"), LightSensorType::spot, name("Window spot"), window),
        LightSensor(
            lowest, false, QStringLiteral("ls14"), LightSensorType::normal, name("Locked sensor"), {}),
        MotionSensor(false, QStringLiteral("pd1"), name("Presence"), MotionDetection::noMotionDetected, {}),
    };
    EXPECT_EQ(texts(only<domain::BasicSensor>(found)), texts(expectedSensors));

    using domain::SwitchFunction;
    // pushButton() takes plain character pointers, so the bytes need owners that live until the
    // expected set has been built.
    const QByteArray k0 = key4(0).toUtf8(), k1 = key4(1).toUtf8(), k2 = key4(2).toUtf8(),
                     k3 = key4(3).toUtf8();
    const Devices expectedSwitches {
        pushButton("s1", k0.constData(), SwitchFunction::scene, {}, { "sc1", "sc2" }),
        pushButton("s11", k1.constData(), SwitchFunction::touchDim, { "g1", "g2" }),
        pushButton(
            "s12", k2.constData(), SwitchFunction::colorTouchDim, { "g2" }, {}, domain::ButtonState::pressed),
        pushButton("s13", k3.constData(), SwitchFunction::switchOnly, { "g1" }),
        pushButton("button", "button", SwitchFunction::inactive),
        // No module of its own: the broadcast module serves it.
        pushButton("bpb", "Entrance", SwitchFunction::touchDim, { "g1" }),
        pushButton("s20", "Radio left", SwitchFunction::inactive),
        pushButton("s21", "Radio right", SwitchFunction::inactive),
    };
    EXPECT_EQ(texts(only<domain::BasicSwitch>(found)), texts(expectedSwitches));
    // The comparisons by kind would not notice a device of a further kind; the total of 8 lights,
    // 6 sensors and 8 push-buttons does.
    EXPECT_EQ(found.size(), expectedLights.size() + expectedSensors.size() + expectedSwitches.size());
    EXPECT_EQ(logicalDevices->state(), found);
}

TEST_F(LogicalDeviceRepositoryTest, FindByIdsAndTypesMergeIntoTheSet)
{
    // Fills the set first, so that the read by ids can be seen to add to it and not replace it.
    valueOf(logicalDevices->findAll());
    const Devices before = logicalDevices->state();

    const Devices found = valueOf(logicalDevices->findByIds(ids({ "l1", "ms2", "s12", "nothing", "lc1" })));

    // The result does not follow the order of the ids asked for: lc1 was named last but stands
    // with the lights, ahead of the sensor and the push-button. The id "nothing" matches no device
    // and is left out without an error.
    QStringList foundIds;
    for (const LogicalDeviceValue& device : found)
        foundIds.append(device->id());
    // A cluster light is left out of the lists but found by id.
    EXPECT_EQ(foundIds, QStringList({ "l1", "lc1", "ms2", "s12" }));
    // Three of the four devices found were in the set already and lc1 is the one new entry, so the
    // set grows by one.
    EXPECT_EQ(logicalDevices->state().size(), before.size() + 1);
    // s20 was not among the ids asked for and has to stay in the set.
    EXPECT_TRUE(logicalDevices->has(QStringLiteral("s20")));

    test::LogCapture log;
    // The message is expected only while this log section is active. The logger is one shared
    // instance, so the section is switched off again right after the read to keep it out of later
    // tests.
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("repository"), true);
    const Devices switchesOnly = valueOf(logicalDevices->findByType<domain::BasicSwitch>());
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("repository"), false);
    EXPECT_EQ(switchesOnly.size(), 8);
    EXPECT_EQ(only<domain::BasicSwitch>(switchesOnly), switchesOnly);
    EXPECT_TRUE(
        log.lines.contains(QStringLiteral("LogicalDeviceRepo try getting device of type BasicSwitch")));
}

// Ids that are all found among the lights are looked for in no other list.
TEST_F(LogicalDeviceRepositoryTest, IdsFoundAmongTheLightsReadNoOtherList)
{
    const qsizetype before = requestCount();

    const Devices found = valueOf(logicalDevices->findByIds(ids({ "l1", "l2" })));

    EXPECT_EQ(found.size(), 2);
    // Sensors and push-buttons would need requests of their own, so a single request for the
    // lights shows that the search stopped there.
    EXPECT_EQ(requestsSince(before), QStringList { QStringLiteral("GET rest/devices/lights") });
}

// A login reads the whole configuration first; the device repositories' first reads then ask the controller
// only for what that answer does not carry: the two sensors' extended information it could not read.
TEST_F(LogicalDeviceRepositoryTest, AfterTheWholeConfigurationTheFirstReadsSendNoRequest)
{
    // Handing over the same clients that the repositories use is what lets the loaded
    // configuration answer their first reads.
    infra::ShowChildrenConfigurationLoader loader(taskModules, sensorGroups,
        std::make_shared<infra::RestShowChildrenApi>(caller, apiUtils), devices, groups, scenes, nullptr);
    valueOf(loader.loadConfiguration());
    const qsizetype afterWholeConfiguration = requestCount();

    valueOf(logicalDevices->findAll());
    valueOf(physicalDevices->findAll());
    valueOf(virtualLights->findAll());
    valueOf(physicalDevices->count());
    // These are the two reads that fail, one with 404 and one with 401, so neither has an answer
    // that could be held.
    EXPECT_EQ(requestsSince(afterWholeConfiguration),
        QStringList({ "GET rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/13",
            "GET rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/14" }));
}

TEST_F(LogicalDeviceRepositoryTest, ASecondReadOfEveryRepositorySendsNoRequestUntilAReload)
{
    valueOf(logicalDevices->findAll());
    valueOf(physicalDevices->findAll());
    valueOf(virtualLights->findAll());
    valueOf(physicalDevices->count());
    // From here on everything that could be cached has been read once, so any further request is
    // either a repeated failure or the effect of a reload.
    const qsizetype afterFirstRead = requestCount();

    valueOf(logicalDevices->findAll());
    valueOf(physicalDevices->findAll());
    valueOf(virtualLights->findAll());
    valueOf(physicalDevices->count());
    // Only the two failed extended-information reads are asked again: a failure is never cached.
    const QStringList failedBefore { QStringLiteral(
                                         "GET rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/13"),
        QStringLiteral("GET rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/14") };
    EXPECT_EQ(requestsSince(afterFirstRead), failedBefore);

    const qsizetype beforeVirtualReload = requestCount();
    valueOf(virtualLights->reload());
    // Reloading the virtual lights sends nothing itself; it only makes the next findAll() fetch
    // the light list and v1 again.
    EXPECT_EQ(requestsSince(beforeVirtualReload), QStringList());
    valueOf(virtualLights->findAll());
    EXPECT_EQ(requestsSince(beforeVirtualReload),
        QStringList({ "GET rest/devices/lights", "GET rest/devices/lights/v1" }));

    const qsizetype beforeReload = requestCount();
    // The physical devices' reload, in contrast, asks the controller at once, with showChildren
    // requests that bring whole subtrees.
    valueOf(physicalDevices->reload());
    EXPECT_TRUE(
        requestsSince(beforeReload).contains(QStringLiteral("GET rest/mods/dali/interfaces?showChildren")));
    EXPECT_TRUE(requestsSince(beforeReload)
                    .contains(QStringLiteral("GET rest/devices/controls/switches?showChildren")));
}

// From filled caches the lights, sensors and push-buttons of a large installation take milliseconds each
// without a pause of their own: a timer gets a turn between them, where posted calls would all run in one
// stretch and hold the UI for the whole read.
TEST_F(LogicalDeviceRepositoryTest, AReadFromFilledCachesGivesATimerATurnBetweenTheKindsOfDevices)
{
    // Fills the caches, so that the second read has no network waits in which a timer would get
    // its turn anyway.
    const Devices first = valueOf(logicalDevices->findAll());
    int ticks = 0;
    QTimer heartbeat;
    // A coarse timer may be shifted to save wake-ups, which would make the number of ticks at a 1
    // ms interval unreliable.
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&ticks] { ++ticks; });
    heartbeat.start(1);

    EXPECT_EQ(valueOf(logicalDevices->findAll()), first);
    // At least one tick for each of the three kinds of devices. The number is a lower bound, since
    // a slower machine may fit in more.
    EXPECT_GE(ticks, 3);
}

TEST_F(LogicalDeviceRepositoryTest, ADroppedConnectionDuringFindAllLeavesTheSetAsItWas)
{
    const Devices first = valueOf(logicalDevices->findAll());
    // Without this the read would be answered from the cache and would never meet the dropped
    // connection.
    devices->invalidateAll();
    controller->injectFault(test::Fault::dropBody);

    const auto failed = test::runTask(logicalDevices->findAll());

    EXPECT_TRUE(failed.threw());
    // A read that fails part of the way must not leave a partial result in the set.
    EXPECT_EQ(logicalDevices->state(), first);
    // The fault applies once, so the same repository recovers with the next read and needs no
    // reset.
    EXPECT_EQ(valueOf(logicalDevices->findAll()), first);
}

TEST_F(LogicalDeviceRepositoryTest, OnlyTechnologyUrlsThatAreControllerPathsAreRead)
{
    // In turn: a host without a scheme, a full URL, a path that climbs up with "..", a query, a
    // fragment, and a leading slash. The last four contain "mods" and the first two "elsewhere",
    // the words searched for in the requests below.
    const char* const urls[] = { "//elsewhere.example/info", "https://elsewhere.example/info",
        "rest/mods/../system/users", "rest/mods/dali?deviceId=1", "rest/mods/dali#top", "/rest/mods/dali/x" };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        const QString path = QStringLiteral("rest/devices/controls/sensors/ls14");
        test::ResourceStore::Json detail = *controller->resources().get(path);
        detail["technologyInfo"]["url"] = url;
        controller->resources().set(path, detail);
        // The sensor's details were cached in the turn before; without dropping them the new URL
        // would not be read.
        devices->invalidateAll();
        test::LogCapture log;
        const qsizetype before = requestCount();

        const Devices found = valueOf(sensors->findByIds(ids({ "ls14" })));

        ASSERT_EQ(found.size(), 1);
        // A refused URL does not lose the sensor: it is still returned, as a normal light sensor
        // without extended information.
        EXPECT_EQ(found.begin()->as<LightSensor>()->lightSensorType(), LightSensorType::normal);
        // Exactly one message per read, so the refusal is visible but not repeated.
        EXPECT_EQ(log.lines.filter(QStringLiteral("Technology URL of sensor ls14")).size(), 1);
        for (const QString& request : requestsSince(before))
            EXPECT_FALSE(
                request.contains(QStringLiteral("elsewhere")) || request.contains(QStringLiteral("mods")))
                << qPrintable(request);
    }
}

TEST_F(LogicalDeviceRepositoryTest, SensorDescriptionWritesKeepEveryOtherTag)
{
    valueOf(logicalDevices->findAll());
    const LogicalDeviceValue stored = *logicalDevices->getById(QStringLiteral("ls12"));

    const qsizetype before = requestCount();
    // Writing the stored value back changes nothing, so the repository returns it without any
    // request.
    const LogicalDeviceValue unchanged = valueOf(logicalDevices->update(stored));
    EXPECT_EQ(unchanged, stored);
    EXPECT_EQ(requestsSince(before), QStringList());

    const LogicalDeviceValue changed
        = stored.as<domain::BasicSensor>()->copyWithUserDescription(QStringLiteral("North window"));
    const LogicalDeviceValue written = valueOf(logicalDevices->update(changed));

    // The request carries the complete tag list. Only the UserDescription entry is new; "color: 3"
    // and even "not a tag", which has no key and value form, have to be sent back or the
    // controller would lose them.
    EXPECT_TRUE(requestsSince(before).contains(QStringLiteral(
        R"(POST rest/devices/controls/sensors/ls12 {"tags":["UserDescription=North window","color: 3","not a tag"]})")));
    EXPECT_EQ(written, changed);
    // A successful write also updates the set, so getById() shows the new description without
    // another read.
    EXPECT_EQ(*logicalDevices->getById(QStringLiteral("ls12")), changed);
}

TEST_F(LogicalDeviceRepositoryTest, WhatCannotBeWrittenIsRefused)
{
    valueOf(logicalDevices->findAll());

    // Lights cannot be written through this repository, which counts as a programming mistake and
    // gives a std::logic_error, not a domain error.
    const auto light = test::runTask(
        logicalDevices->update(Light(QStringLiteral("l1"), name("Reading"), LightType::dimmableLight)));
    EXPECT_THROW(light.rethrow(), std::logic_error);

    // A sensor is a kind that can be written, but no sensor has this id, so the failure arrives as
    // a domain error.
    const auto gone = test::runTask(logicalDevices->update(
        MotionSensor(false, QStringLiteral("gone"), name("Gone"), MotionDetection::noMotionDetected, {})));
    EXPECT_THROW(gone.rethrow(), domain::DomainErrorException);
}

TEST_F(LogicalDeviceRepositoryTest, IdentifySendsOneRequestPerLightOrSensorAndStopsAtTheFirstFailure)
{
    const Devices all = valueOf(logicalDevices->findAll());
    // s1 is a push-button and has no identify request, so four chosen devices give three requests.
    // These follow the order of insertion across lights and sensors.
    Devices chosen;
    for (const char* id : { "l1", "s1", "ms2", "l2" })
        chosen.insert(*logicalDevices->getById(QString::fromLatin1(id)));

    qsizetype before = requestCount();
    valueOf(adapter->identify(chosen, true));
    EXPECT_EQ(requestsSince(before),
        QStringList({ R"(PUT rest/devices/lights/l1/identify {"identify":true,"identifyTime":30})",
            R"(PUT rest/devices/controls/sensors/ms2/identify {"identify":true,"identifyTime":30})",
            R"(PUT rest/devices/lights/l2/identify {"identify":true,"identifyTime":30})" }));

    before = requestCount();
    // The first request, for l1, gets the 500. The count of one below shows that ms2 and l2 are
    // not tried after it.
    controller->injectStatus(500);
    const auto failed = test::runTask(adapter->identify(chosen, false));
    EXPECT_TRUE(failed.threw());
    EXPECT_EQ(requestsSince(before).size(), 1);
}

TEST_F(LogicalDeviceRepositoryTest, PlugAndPlayIsTheBroadcastModule)
{
    EXPECT_TRUE(valueOf(adapter->isPlugAndPlayActive()));
    // Fills the light list, so that the end of the test can tell whether switching plug and play
    // off dropped it.
    valueOf(devices->getLightList());

    const qsizetype before = requestCount();
    valueOf(adapter->deactivatePlugAndPlay());

    EXPECT_TRUE(requestsSince(before).contains(QStringLiteral("DELETE rest/devices/taskmodules/tmb")));
    // The state is derived from whether the broadcast module exists, so it turns false once "tmb"
    // has been deleted.
    EXPECT_FALSE(valueOf(adapter->isPlugAndPlayActive()));
    const qsizetype afterwards = requestCount();
    // A second call is allowed and finds no module to delete. It must not drop the cache again
    // either.
    valueOf(adapter->deactivatePlugAndPlay());
    valueOf(devices->getLightList());
    // Nothing more to delete; the device cache dropped by the first call is filled again only once.
    EXPECT_EQ(requestsSince(afterwards), QStringList({ "GET rest/devices/lights" }));
}

} // namespace
