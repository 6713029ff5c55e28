/*
 * Checks how the physical device repository folds the controller's lights, sensors, push-buttons
 * and DALI information into hardware devices, and how virtual lights are read. The tests read
 * through a repository, then change a cache, delete a device or make a request fail, and read
 * again. They compare the devices as well as the requests that were sent. Reads are cached, so the
 * order of reads, invalidations and armed failures matters: a failure set up with failFirst shows
 * up only if a later read really goes to the controller.
 */
#include "device_repositories_fixture.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "infrastructure/light_management/configuration/show_children_configuration_loader.h"
#include "infrastructure/rest_api/rest_api/rest_show_children_api.h"
#include "support/log_capture.h"

#include <QRegularExpression>

namespace {

using domain::DeviceLocation;
using domain::DeviceStatus;
using domain::DeviceType;
using domain::PhysicalDevice;
using test::DeviceRepositoriesFixture;

// The interface ids of the two lines. The same text serves as a device's deviceInterfaceId and as
// a segment of its id, so both must change together.
const QString lineA = QStringLiteral("uart__dev_ttyAPP0");
const QString lineB = QStringLiteral("eth_0a1b2c_9001");

// Builds the id of a device on a line: lineDevice(lineA, "devices/1") gives
// "rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/1". Inputs that share this path are
// expected as one physical device.
QString lineDevice(const QString& line, const char* rest)
{
    return QStringLiteral("rest/mods/dali/interfaces/") + line + u'/' + QLatin1String(rest);
}

class PhysicalDeviceRepositoryTest : public DeviceRepositoriesFixture
{
protected:
    // The text form does not show the device name as the controller reports it; this does.
    static QStringList described(const domain::PhysicalDeviceSet& devices)
    {
        QStringList lines;
        for (const domain::PhysicalDeviceValue& device : devices)
            lines.append(device->deviceName().text() + QStringLiteral(" ") + device->toString());
        // Sorting makes the comparison independent of the order in which the two sets hold their
        // devices. A mismatch then shows as differing lines rather than shifted ones.
        lines.sort();
        return lines;
    }

    // The fields of an expected device; what a row leaves out takes the value of a device without it.
    struct Expected
    {
        // The rows name these fields with designated initializers, which C++ accepts only in
        // declaration order. Reordering the members breaks the rows, and a new member has to fit
        // into that sequence.
        QString id {};
        QString deviceName {};
        // Light is the default, so the rows for lights leave the type out and the sensors and
        // push-buttons name it.
        DeviceType deviceType = DeviceType::light;
        std::optional<QString> productId {};
        std::optional<QString> manufacturer {};
        std::optional<QString> productName {};
        foundation::OrderedSet<QString> logicalDeviceIds {};
        QString deviceInterfaceId {};
        // Stays unknown for a device with no line, such as "Radio right", whose row sets neither a
        // location nor an interface id.
        DeviceLocation location = DeviceLocation::unknown;
        std::optional<QString> userDescription {};
        DeviceStatus status = DeviceStatus::ok;
        std::optional<QString> daliAddress {};
    };

    // Copies a row into the fields the domain type is built from. A member added to Expected must
    // be copied here too, otherwise a row that sets it is still compared with the default.
    static domain::PhysicalDeviceValue device(Expected expected)
    {
        PhysicalDevice::Fields fields;
        fields.id = expected.id;
        fields.deviceName = expected.deviceName;
        fields.deviceType = expected.deviceType;
        fields.productId = expected.productId;
        fields.manufacturer = expected.manufacturer;
        fields.productName = expected.productName;
        fields.logicalDeviceIds = expected.logicalDeviceIds;
        fields.deviceInterfaceId = expected.deviceInterfaceId;
        fields.location = expected.location;
        fields.userDescription = expected.userDescription;
        fields.status = expected.status;
        fields.daliAddress = expected.daliAddress;
        return PhysicalDevice(std::move(fields));
    }

    // Yields an optional that holds a value, so an expected text stays distinct from a field the
    // row leaves at std::nullopt.
    static std::optional<QString> text(const char* value) { return QString::fromUtf8(value); }

    // The reads of the sensors' and switches' lists and records among `requests`.
    static QStringList inputReads(const QStringList& requests)
    {
        // The pattern is anchored at the start only. It therefore takes in the plain lists, the
        // "?showChildren" reads and the single records below them, while other methods and other
        // collections drop out.
        return requests.filter(
            QRegularExpression(QStringLiteral("^GET rest/devices/controls/(sensors|switches)")));
    }
};

TEST_F(PhysicalDeviceRepositoryTest, TheWholeInstallationReadsAsItsHardware)
{
    const auto found = valueOf(physicalDevices->findAll());

    const std::optional<QString> ombrix = text("Ombrix");
    // The order of the rows carries no meaning, because both sides are sorted as text before they
    // are compared. Several logical ids in one row, such as "ls1" and "ls12", mean that these
    // inputs share one piece of hardware.
    const domain::PhysicalDeviceSet expected {
        device({ .id = lineDevice(lineA, "devices/1"),
            .deviceName = QStringLiteral("Desk"),
            .logicalDeviceIds = ids({ "l1" }),
            .deviceInterfaceId = lineA,
            .location = DeviceLocation::external,
            .daliAddress = text("1") }),
        // Unreachable wins over the lamp failure the device also reports.
        device({ .id = lineDevice(lineA, "devices/2"),
            .deviceName = QStringLiteral("Corridor"),
            .logicalDeviceIds = ids({ "l2" }),
            .deviceInterfaceId = lineA,
            .location = DeviceLocation::external,
            .status = DeviceStatus::unreachable,
            .daliAddress = text("2") }),
        device({ .id = lineDevice(lineB, "devices/3"),
            .deviceName = QStringLiteral("Exit"),
            .logicalDeviceIds = ids({ "l3" }),
            .deviceInterfaceId = lineB,
            .location = DeviceLocation::external,
            .status = DeviceStatus::lampFailure,
            .daliAddress = text("3") }),
        // The tunable-white luminaire: two lights, one device named after the light whose id sorts first.
        device({ .id = lineDevice(lineB, "devices/4"),
            .deviceName = QStringLiteral("Meeting"),
            .logicalDeviceIds = ids({ "l4", "l5" }),
            .deviceInterfaceId = lineB,
            .location = DeviceLocation::external,
            .daliAddress = text("4") }),
        device({ .id = lineDevice(lineB, "devices/6"),
            .deviceName = QStringLiteral("Lounge cold"),
            .logicalDeviceIds = ids({ "l6" }),
            .deviceInterfaceId = lineB,
            .location = DeviceLocation::external,
            .daliAddress = text("6") }),
        device({ .id = lineDevice(lineB, "devices/7"),
            .deviceName = QStringLiteral("Lounge warm"),
            .logicalDeviceIds = ids({ "l7" }),
            .deviceInterfaceId = lineB,
            .location = DeviceLocation::external,
            .daliAddress = text("7") }),
        // The multi-sensor, keyed by its extended device id.
        device({ .id = lineDevice(lineB, "devices/10"),
            .deviceName = QStringLiteral("Multi-sensor light"),
            .deviceType = DeviceType::basicSensor,
            .productId = text("4052899000010"),
            .manufacturer = ombrix,
            .productName = text("Multi-sensor 360"),
            .logicalDeviceIds = ids({ "ms1", "ms2" }),
            .deviceInterfaceId = lineB,
            .location = DeviceLocation::external,
            .daliAddress = text("10") }),
        device({ .id = lineDevice(lineA, "devices/12"),
            .deviceName = QStringLiteral("Window diffuse"),
            .deviceType = DeviceType::basicSensor,
            .productId = text("4052899000012"),
            .manufacturer = ombrix,
            .productName = text("Daylight sensor"),
            .logicalDeviceIds = ids({ "ls1", "ls12" }),
            .deviceInterfaceId = lineA,
            .location = DeviceLocation::external,
            .daliAddress = text("12") }),
        device({ .id = lineDevice(lineA, "devices/13"),
            .deviceName = QStringLiteral("Removed sensor"),
            .deviceType = DeviceType::basicSensor,
            .logicalDeviceIds = ids({ "ls13" }),
            .deviceInterfaceId = lineA,
            .location = DeviceLocation::external }),
        device({ .id = lineDevice(lineA, "devices/14"),
            .deviceName = QStringLiteral("Locked sensor"),
            .deviceType = DeviceType::basicSensor,
            .logicalDeviceIds = ids({ "ls14" }),
            .deviceInterfaceId = lineA,
            .location = DeviceLocation::external }),
        device({ .id = lineDevice(lineB, "devices/20"),
            .deviceName = QStringLiteral("LMS Quorvane DALI Key 4; Instance 0"),
            .deviceType = DeviceType::basicSwitch,
            .productId = text("4052899000020"),
            .manufacturer = ombrix,
            .productName = text("LMS Quorvane DALI Key 4"),
            .logicalDeviceIds = ids({ "s1", "s11", "s12", "s13" }),
            .deviceInterfaceId = lineB,
            .location = DeviceLocation::external,
            .daliAddress = text("20") }),
        // The controller's own button names its line only in its URL.
        device({ .id = lineDevice(lineA, "button"),
            .deviceName = QStringLiteral("button"),
            .deviceType = DeviceType::basicSwitch,
            .logicalDeviceIds = ids({ "button" }),
            .deviceInterfaceId = lineA,
            .location = DeviceLocation::internal }),
        device({ .id = lineDevice(lineA, "devices/21"),
            .deviceName = QStringLiteral("Entrance"),
            .deviceType = DeviceType::basicSwitch,
            .productId = text("4052899000021"),
            .manufacturer = ombrix,
            .productName = text("Push-button coupler 1"),
            .logicalDeviceIds = ids({ "bpb" }),
            .deviceInterfaceId = lineA,
            .location = DeviceLocation::external,
            .daliAddress = text("21") }),
        // Push-buttons without a technology URL stay apart, each under its own id.
        device({ .id = QStringLiteral("s20"),
            .deviceName = QStringLiteral("Radio left"),
            .deviceType = DeviceType::basicSwitch,
            .logicalDeviceIds = ids({ "s20" }),
            .deviceInterfaceId = lineA,
            .location = DeviceLocation::external }),
        device({ .id = QStringLiteral("s21"),
            .deviceName = QStringLiteral("Radio right"),
            .deviceType = DeviceType::basicSwitch,
            .logicalDeviceIds = ids({ "s21" }) }),
    };
    EXPECT_EQ(described(found), described(expected));

    const domain::PhysicalDeviceCount count = valueOf(physicalDevices->count());
    // These figures are not the sizes of the groups above. Six sensors matches the logical ids
    // ms1, ms2, ls1, ls12, ls13 and ls14, which form four devices, while five switches matches the
    // push-button devices, which carry eight logical ids.
    EXPECT_EQ(count, (domain::PhysicalDeviceCount { .lights = 8, .sensors = 6, .switches = 5 }));
}

// The sibling look-up sends no request of its own to find out more; it answers from what a full
// read left behind. The test therefore asks before and after findAll, and the order of these calls
// is the point of it.
TEST_F(PhysicalDeviceRepositoryTest, SiblingInputsOfASensorAreKnownAfterAFullRead)
{
    // Nothing has been read yet, so the answer falls back to the id that was asked for.
    EXPECT_EQ(physicalDevices->getAllLogicalIdsFromPhysicalSensorByLogicalIds(QStringLiteral("ms2")),
        ids({ "ms2" }));
    valueOf(physicalDevices->findAll());
    EXPECT_EQ(physicalDevices->getAllLogicalIdsFromPhysicalSensorByLogicalIds(QStringLiteral("ms2")),
        ids({ "ms1", "ms2" }));

    // A physical device found by logical ids is built from just those.
    const auto some = valueOf(physicalDevices->findByIds(ids({ "l5", "ms2" })));
    // One text per device, its id followed by the logical ids it was built from, for example
    // ".../devices/4 l5". Comparing unsorted also pins the order of the result.
    QStringList built;
    for (const domain::PhysicalDeviceValue& each : some)
        built.append(each->id() + u' '
            + QStringList(each->logicalDeviceIds().begin(), each->logicalDeviceIds().end()).join(u','));
    EXPECT_EQ(built,
        QStringList({ lineDevice(lineB, "devices/4") + QStringLiteral(" l5"),
            lineDevice(lineB, "devices/10") + QStringLiteral(" ms2") }));
    // Unlike findByIds, this look-up returns the complete device that contains the id: asking for
    // "l5" brings "l4" along.
    const auto containing = valueOf(physicalDevices->findByLogicalDeviceIds(ids({ "l5" })));
    ASSERT_EQ(containing.size(), 1);
    EXPECT_EQ((*containing.begin())->logicalDeviceIds(), ids({ "l4", "l5" }));
}

// Looking devices up by id follows the lists the controller answers anew, and leaves out what a full read
// leaves out: the controller's broadcast sensor.
TEST_F(PhysicalDeviceRepositoryTest, DevicesFoundByIdFollowTheListsReadAnew)
{
    // Gives one text per device in the order of the set, with several logical ids joined by
    // commas. The expected lists below therefore check order and grouping together.
    const auto idsOf = [](const domain::PhysicalDeviceSet& devices) {
        QStringList found;
        for (const domain::PhysicalDeviceValue& each : devices)
            found.append(
                QStringList(each->logicalDeviceIds().begin(), each->logicalDeviceIds().end()).join(u','));
        return found;
    };
    // The ids are deliberately not in result order: the answer comes back as l1, l3, ls13, s20.
    // "bs1" is asked for but is missing from the result, without an error.
    const auto wanted = ids({ "s20", "l1", "bs1", "ls13", "l3" });
    const domain::PhysicalDeviceSet before = valueOf(physicalDevices->findByIds(wanted));
    EXPECT_EQ(idsOf(before), QStringList({ "l1", "l3", "ls13", "s20" }));

    // Deletes the devices of l1, ls13 and s20 on the controller and spares l3. Asking for the same
    // ids afterwards must return l3 alone, so an id that no longer exists is dropped rather than
    // reported as a failure.
    for (const domain::PhysicalDeviceValue& device : before) {
        if (!device->logicalDeviceIds().contains(QStringLiteral("l3")))
            valueOf(physicalDevices->deleteDevice(device));
    }
    EXPECT_EQ(idsOf(valueOf(physicalDevices->findByIds(wanted))), QStringList({ "l3" }));
}

// The two kinds of read treat refused DALI information differently. A full read goes on without it
// and logs the failure, while a look-up by id passes the error to its caller.
TEST_F(PhysicalDeviceRepositoryTest, DaliInformationAnswered401LeavesEveryDeviceOk)
{
    // Armed before the first read, since information already in the cache would not be asked for
    // again. The pattern is a regular expression, hence the escaped question mark.
    controller->failFirst("GET", QStringLiteral("rest/mods/dali/interfaces\\?showChildren"), 401);
    test::LogCapture log;

    const auto found = valueOf(physicalDevices->findAll());

    for (const domain::PhysicalDeviceValue& each : found) {
        // With the DALI information, devices/2 would read as unreachable and devices/3 as having a
        // lamp failure. Without it the status falls back to ok and the address stays empty.
        EXPECT_EQ(each->status(), DeviceStatus::ok) << qPrintable(each->id());
        EXPECT_EQ(each->daliAddress(), std::nullopt) << qPrintable(each->id());
    }
    // One line for the whole read, not one per device that lacks its information.
    EXPECT_EQ(log.lines.filter(QStringLiteral("thrown in RestPhysicalDeviceRepository")).size(), 1);

    // The earlier failure has been used up and the client holds records by now. Emptying the cache
    // and arming the failure again makes sure the look-up by id meets the 401 itself.
    devices->invalidateAll();
    controller->failFirst("GET", QStringLiteral("rest/mods/dali/interfaces\\?showChildren"), 401);
    EXPECT_THROW(
        test::runTask(physicalDevices->findByIds(ids({ "l1" }))).rethrow(), domain::DomainErrorException);
}

// Covers both outcomes of a delete. A successful one removes the whole luminaire with a single
// request, and a failed one makes the next read ask for the lights again instead of relying on the
// cached list.
TEST_F(PhysicalDeviceRepositoryTest, DeletingALuminaireSendsOneDeleteForTheIdThatSortsFirst)
{
    const auto found = valueOf(physicalDevices->findAll());
    // Two logical ids and the type light single out the luminaire of l4 and l5, as the sensors
    // with two ids have another type. The iterator points into `found`, which has to stay alive
    // until the delete.
    const auto luminaire = std::ranges::find_if(found, [](const domain::PhysicalDeviceValue& each) {
        return each->logicalDeviceIds().size() == 2 && each->deviceType() == DeviceType::light;
    });
    ASSERT_NE(luminaire, found.end());

    // The mark is taken after the full read, so the list compared below holds nothing but the
    // requests of the delete.
    const qsizetype before = requestCount();
    valueOf(physicalDevices->deleteDevice(*luminaire));
    EXPECT_EQ(requestsSince(before), QStringList({ "DELETE rest/devices/lights?deviceId=l4" }));

    const auto after = valueOf(physicalDevices->findAll());
    EXPECT_EQ(after.size(), found.size() - 1);
    // The request named l4 alone, yet both lights must be gone: the two belong to one device.
    const auto lights = valueOf(logicalDevices->findByIds(ids({ "l4", "l5" })));
    EXPECT_TRUE(lights.isEmpty());

    // A failed delete may still have reached the controller: the next read asks it again and shows what it
    // holds.
    const auto desk = std::ranges::find_if(
        after, [](const domain::PhysicalDeviceValue& each) { return each->id().endsWith(u"devices/1"); });
    // The device ending in "devices/1" is the one of l1, since "devices/10" and "devices/12" do
    // not end that way. The pattern must match the request of that device, or the delete would
    // succeed.
    controller->failFirst("DELETE", QStringLiteral("rest/devices/lights\\?deviceId=l1"), 500);
    EXPECT_THROW(test::runTask(physicalDevices->deleteDevice(*desk)).rethrow(), domain::DomainErrorException);
    const qsizetype afterFailure = requestCount();
    const auto afterFailedDelete = valueOf(physicalDevices->findAll());
    // Only the list of the lights is read again. The sensors, the switches and the DALI
    // information still come from the cache, so a failed delete of a light costs a single request.
    EXPECT_EQ(requestsSince(afterFailure), QStringList({ "GET rest/devices/lights" }));
    EXPECT_EQ(afterFailedDelete.size(), after.size());
}

// A virtual light joins two single-channel lights under an id of its own. It can be found by that
// id and by its line, but not by the id of a channel.
TEST_F(PhysicalDeviceRepositoryTest, VirtualLightsCarryTheirTwoChannels)
{
    const auto all = valueOf(virtualLights->findAll());
    ASSERT_EQ(all.size(), 1);
    const domain::VirtualLight& lounge = *all.begin();
    EXPECT_EQ(lounge.id(), QStringLiteral("v1"));
    EXPECT_EQ(lounge.deviceName().text(), QStringLiteral("Lounge"));
    EXPECT_EQ(lounge.deviceInterfaceId(), lineB);
    // The channels are looked up by their role, and the values are the complete lights: l6 is the
    // cold one and l7, "Lounge warm", the warm one.
    EXPECT_EQ(lounge.channels().value(domain::LightChannel::coldWhite)->id(), QStringLiteral("l6"));
    EXPECT_EQ(lounge.channels().value(domain::LightChannel::warmWhite)->deviceName().text(),
        QStringLiteral("Lounge warm"));
    EXPECT_EQ(valueOf(virtualLights->findByIds(ids({ "l6" }))).size(), 0);
    EXPECT_EQ(valueOf(virtualLights->findByIds(ids({ "v1" }))).size(), 1);
    EXPECT_EQ(valueOf(virtualLights->findByDeviceInterfaceId(lineB)).size(), 1);
    EXPECT_EQ(valueOf(virtualLights->findByDeviceInterfaceId(lineA)).size(), 0);

    // The 401 is armed after the reload, so it hits a request that findAll makes. The read then
    // yields an empty set and one log line rather than an error.
    valueOf(virtualLights->reload());
    controller->failFirst("GET", QStringLiteral("rest/devices/lights"), 401);
    test::LogCapture log;
    EXPECT_EQ(valueOf(virtualLights->findAll()).size(), 0);
    EXPECT_EQ(log.lines.filter(QStringLiteral("thrown in RestVirtualLightsRepository")).size(), 1);
}

// A full read hands back the devices built before while the client's records stay as they were (a page that
// gains the focus asks for them again, and building thousands of lights took milliseconds of the UI thread);
// any change of a list, a record or the DALI information builds them anew, a change of a state does not.
TEST_F(PhysicalDeviceRepositoryTest, AFullReadBuildsTheDevicesAgainOnlyOnceTheRecordsChanged)
{
    const QString l1 = QStringLiteral("l1");
    // Each row invalidates one part of the cache and says whether that must produce new device
    // objects. The controller's data stays the same throughout, so the content may not differ in
    // any row.
    const struct
    {
        const char* change;
        std::function<void()> make;
        bool builtAgain;
    } rows[] = {
        { "none", [] {}, false },
        { "the lights' states", [&] { devices->invalidateSensorMotionDetectionCache(QStringLiteral("ms1")); },
            false },
        { "a light", [&] { devices->invalidateLight(l1); }, true },
        { "a sensor", [&] { devices->invalidateSensor(QStringLiteral("ms1")); }, true },
        { "the switches", [&] { devices->invalidateSwitchesCache(QStringLiteral("bs1")); }, true },
        { "the lists", [&] { devices->invalidateList(); }, true },
        { "every record", [&] { devices->invalidateAll(); }, true },
    };
    // The same objects, not just equal ones: what a build made.
    const auto objectOf = [](const domain::PhysicalDeviceSet& found) { return &**found.begin(); };
    // Fills the cache first, so that the row "none" compares two reads of an already filled
    // client.
    valueOf(physicalDevices->findAll());
    for (const auto& row : rows) {
        // Holding `before` across the second read keeps its first device alive. A device built
        // anew therefore cannot get the same address and pass for the old one.
        const domain::PhysicalDeviceSet before = valueOf(physicalDevices->findAll());
        row.make();
        const domain::PhysicalDeviceSet after = valueOf(physicalDevices->findAll());
        // Compares addresses, not values. Equal devices at different addresses count as built
        // again, and the next line checks that their content is equal all the same.
        EXPECT_EQ(objectOf(after) != objectOf(before), row.builtAgain) << row.change;
        EXPECT_EQ(described(after), described(before)) << row.change;
    }

    // A DALI information read that failed is not kept: the next full read asks for it again.
    devices->invalidateAll();
    // Armed after the invalidation and before the read, so that the read which rebuilds the
    // devices is the one that fails.
    controller->failFirst("GET", QStringLiteral("rest/mods/dali/interfaces\\?showChildren"), 500);
    test::LogCapture log;
    valueOf(physicalDevices->findAll());
    // The mark comes after the read that failed. If that failure were cached like an answer, the
    // second read would send no DALI request and the count below would be 0.
    const qsizetype mark = requestCount();
    valueOf(physicalDevices->findAll());
    EXPECT_EQ(requestsSince(mark).filter(QStringLiteral("rest/mods/dali/interfaces")).size(), 1);
}

// A line's devices are looked up among those of the full read, which keeps where each line's devices sit:
// they stay those of the full read on that line, in its order, as the records change.
TEST_F(PhysicalDeviceRepositoryTest, ALinesDevicesAreThoseOfTheFullReadOnThatLine)
{
    const auto idsOf = [](const domain::PhysicalDeviceSet& devices) {
        QStringList found;
        for (const domain::PhysicalDeviceValue& device : devices)
            found.append(device->id());
        return found;
    };
    // Works out the expected answer without the look-up under test, by filtering a full read on
    // the interface id. Collecting the matches in a set of the same type keeps the order
    // comparable.
    const auto onLine = [&idsOf](const domain::PhysicalDeviceSet& devices, const QString& line) {
        domain::PhysicalDeviceSet found;
        for (const domain::PhysicalDeviceValue& device : devices) {
            if (device->deviceInterfaceId() == line)
                found.insert(device);
        }
        return idsOf(found);
    };
    // Returns right after the first match, so a call deletes at most one device and does not walk
    // on through a set that has just become outdated.
    const auto deleteFirstOf = [this](const QString& line) {
        for (const domain::PhysicalDeviceValue& device : valueOf(physicalDevices->findAll())) {
            if (device->deviceInterfaceId() == line)
                return valueOf(physicalDevices->deleteDevice(device));
        }
    };
    // The rows run one after another on the same controller, and nothing is restored in between.
    // Once the deletions have run, later rows see a line with one device fewer, so the order of
    // the rows matters.
    const struct
    {
        const char* change;
        std::function<void()> make;
    } rows[] = {
        { "none", [] {} },
        { "a light", [&] { devices->invalidateLight(QStringLiteral("l3")); } },
        { "a device of the second line deleted", [&] { deleteFirstOf(lineB); } },
        { "a device of the first line deleted", [&] { deleteFirstOf(lineA); } },
        { "every record", [&] { devices->invalidateAll(); } },
    };
    const qsizetype onSecondLine = onLine(valueOf(physicalDevices->findAll()), lineB).size();
    // With at least two devices at the start, the second line still has one left after the
    // deletion. Otherwise the comparisons could pass on empty lists.
    ASSERT_GE(onSecondLine, 2);
    for (const auto& row : rows) {
        row.make();
        // The line first: its look-up may be what builds the devices anew.
        QList<QStringList> found;
        // Besides the two real lines, an unknown one must give an empty result. The empty id
        // stands for devices without a line, such as "Radio right", and must find those rather
        // than everything.
        for (const QString& line : { lineA, lineB, QStringLiteral("eth_unknown"), QString() })
            found.append(idsOf(valueOf(physicalDevices->findByDeviceInterfaceId(line))));
        const domain::PhysicalDeviceSet all = valueOf(physicalDevices->findAll());
        EXPECT_EQ(
            found, QList<QStringList>({ onLine(all, lineA), onLine(all, lineB), {}, onLine(all, QString()) }))
            << row.change;
    }
    // Exactly one device fewer on the second line: its own deletion took effect, and the deletion
    // on the first line took nothing from it.
    EXPECT_EQ(onLine(valueOf(physicalDevices->findAll()), lineB).size(), onSecondLine - 1);
}

// A login builds the hardware from what the whole configuration filled; a reload reads it all again.
TEST_F(PhysicalDeviceRepositoryTest, AfterTheWholeConfigurationTheHardwareIsThatOfAReload)
{
    // The loader is given the same `devices` client that the physical device repository reads
    // from. What it loads therefore lands in the cache used below.
    infra::ShowChildrenConfigurationLoader loader(taskModules, sensorGroups,
        std::make_shared<infra::RestShowChildrenApi>(caller, apiUtils), devices, groups, scenes, nullptr);
    valueOf(loader.loadConfiguration());
    const qsizetype afterWholeConfiguration = requestCount();

    const QStringList atLogin = described(valueOf(physicalDevices->findAll()));
    // No request at all means that the lists, the records and the DALI information were already in
    // the cache.
    EXPECT_EQ(requestsSince(afterWholeConfiguration), QStringList());
    // The sibling look-up works here as well, because the devices were put together by a full
    // read, even though that read sent nothing.
    EXPECT_EQ(physicalDevices->getAllLogicalIdsFromPhysicalSensorByLogicalIds(QStringLiteral("ms2")),
        ids({ "ms1", "ms2" }));

    // The reload reads from the controller again, so equal text shows that both ways of loading
    // lead to the same hardware.
    valueOf(physicalDevices->reload());
    EXPECT_EQ(described(valueOf(physicalDevices->findAll())), atLogin);
}

// Two subtree reads instead of one per sensor and switch, with the result of reading each; a subtree read
// that fails leaves its records to the reads of each.
TEST_F(PhysicalDeviceRepositoryTest, AReloadReadsTheInputsWithTheirChildren)
{
    // This repository gets a cached client of its own, which starts empty. Its full read has to
    // fetch every sensor and switch singly, without touching the cache of `physicalDevices`, and
    // so supplies the reference result and requests.
    const auto eachApart
        = std::make_shared<infra::RestPhysicalDeviceRepository>(std::make_shared<infra::CachedDeviceRestApi>(
            std::make_shared<infra::DeviceRestApi>(caller, apiUtils)));
    qsizetype mark = requestCount();
    const QStringList readEach = described(valueOf(eachApart->findAll()));
    const QStringList eachReads = inputReads(requestsSince(mark));
    const QStringList sensorReads = eachReads.filter(QStringLiteral("controls/sensors"));
    const QStringList switchReads = eachReads.filter(QStringLiteral("controls/switches"));
    // The single reads must outnumber the two subtree reads for both kinds; otherwise the rows
    // below would not show that anything is saved.
    ASSERT_GT(sensorReads.size(), 2);
    ASSERT_GT(switchReads.size(), 2);
    const QString sensorsSubtree = QStringLiteral("GET rest/devices/controls/sensors?showChildren");
    const QString switchesSubtree = QStringLiteral("GET rest/devices/controls/switches?showChildren");

    struct Row
    {
        const char* label;
        QString failing;
        QStringList reads;
    };
    // The expected requests are in sending order. Both subtrees are asked for first, and the
    // single reads follow for the kind whose subtree failed; the other kind keeps what its subtree
    // brought.
    const Row rows[] = {
        { "both subtrees answer", {}, { sensorsSubtree, switchesSubtree } },
        { "the sensors' subtree fails", QStringLiteral("rest/devices/controls/sensors\\?showChildren"),
            QStringList { sensorsSubtree, switchesSubtree } + sensorReads },
        { "the switches' subtree fails", QStringLiteral("rest/devices/controls/switches\\?showChildren"),
            QStringList { sensorsSubtree, switchesSubtree } + switchReads },
    };
    for (const Row& row : rows) {
        // An empty pattern marks the row in which nothing is made to fail.
        if (!row.failing.isEmpty())
            controller->failFirst("GET", row.failing, 500);
        mark = requestCount();
        valueOf(physicalDevices->reload());
        // The comparison includes the order. Should the fallback start before the second subtree
        // was asked for, the row would fail even with the same set of requests.
        EXPECT_EQ(inputReads(requestsSince(mark)), row.reads) << row.label;

        mark = requestCount();
        // The full read after the reload must match the reference and send nothing, even where the
        // reload had to fall back. The reload alone has to leave the cache complete.
        EXPECT_EQ(described(valueOf(physicalDevices->findAll())), readEach) << row.label;
        EXPECT_EQ(requestsSince(mark), QStringList()) << row.label;
        EXPECT_EQ(physicalDevices->getAllLogicalIdsFromPhysicalSensorByLogicalIds(QStringLiteral("ms2")),
            ids({ "ms1", "ms2" }))
            << row.label;
    }
}

} // namespace
