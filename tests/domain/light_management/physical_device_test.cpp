/*
 * Checks physical devices, virtual lights and the repository functions that group or filter them.
 * Small builders create devices whose id is also their logical device id, which lets a test link
 * them to lights and sensors by using the same text twice. The two fake repositories hold their
 * content in a public set and supply only the basic queries, so the grouping and filtering under
 * test comes from their base classes. Those calls are coroutines and are run to their end with
 * runTask before the result is read.
 */
#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/physical_device/virtual_light.h"
#include "domain/light_management/physical_device/virtual_light_repository.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace domain {
namespace {

// The defaults describe a working light on "dali1", so a test names only what matters to it. The
// id is reused as the single logical device id, on which the sorting test depends.
PhysicalDevice device(const char* id, const char* deviceName, DeviceType type = DeviceType::light,
    DeviceStatus status = DeviceStatus::ok, const char* interfaceId = "dali1")
{
    PhysicalDevice::Fields fields;
    fields.id = QString::fromUtf8(id);
    fields.deviceName = QString::fromUtf8(deviceName);
    fields.deviceType = type;
    fields.logicalDeviceIds = { QString::fromUtf8(id) };
    fields.deviceInterfaceId = QString::fromUtf8(interfaceId);
    fields.status = status;
    return PhysicalDevice(std::move(fields));
}

TEST(PhysicalDeviceTest, UserGivenNameFromTheStoredDeviceName)
{
    struct Row
    {
        const char* label;
        const char* deviceName;
        const char* userName;
    };
    // Has to stay a named variable: the row keeps only the pointer from c_str, which would dangle
    // if the string were a temporary.
    const std::string tooLong = "OmName--" + std::string(33, 'x');
    // A user-given name exists only behind the exact, case-sensitive prefix. The rest is trimmed
    // and must fit the 32 characters of a name. With 33 the result is empty rather than cut off.
    const Row rows[] = {
        { "prefix and a name", "OmName--Desk lamp", "Desk lamp" },
        { "blanks after the prefix and at the end", "OmName--  Desk lamp  ", "Desk lamp" },
        { "no prefix", "Desk lamp", "" },
        { "prefix in other case", "omname--Desk lamp", "" },
        { "prefix alone", "OmName--", "" },
        { "only blanks after the prefix", "OmName--   ", "" },
        { "too long after the prefix", tooLong.c_str(), "" },
        { "exactly 32 characters", "OmName--12345678901234567890123456789012",
            "12345678901234567890123456789012" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const PhysicalDevice physical = device("rest/x", row.deviceName);
        EXPECT_EQ(physical.name().text(), QString::fromUtf8(row.userName));
        // The stored device name keeps its prefix and loses only the outer blanks: "OmName--  Desk
        // lamp  " becomes "OmName--  Desk lamp".
        EXPECT_EQ(physical.deviceName().text(), QString::fromUtf8(row.deviceName).trimmed());
    }
}

TEST(PhysicalDeviceTest, EqualityByIdAndUserGivenNameOnly)
{
    // Neither "x" nor "y" has the prefix, so both user-given names are empty and therefore equal.
    // The differing type, status and stored name must not count.
    EXPECT_EQ(device("a", "x", DeviceType::light, DeviceStatus::ok),
        device("a", "y", DeviceType::basicSensor, DeviceStatus::lampFailure));
    // Equal devices must hash alike, or a hash container could hold the same device twice. A field
    // added to the hash therefore has to be part of the equality too.
    EXPECT_EQ(qHash(device("a", "x")), qHash(device("a", "y", DeviceType::basicSwitch)));
    EXPECT_NE(device("a", "OmName--One"), device("a", "OmName--Two"));
    EXPECT_NE(device("a", "x"), device("b", "x"));
}

TEST(PhysicalDeviceTest, ProductDescription)
{
    struct Row
    {
        std::optional<QString> manufacturer;
        std::optional<QString> productName;
        const char* description;
    };
    // The parts are joined by a single blank only when both exist. A missing one leaves no stray
    // blank at either end.
    const Row rows[] = {
        { "Steinel", "IR Quattro HD", "Steinel IR Quattro HD" },
        { std::nullopt, "IR Quattro HD", "IR Quattro HD" },
        { "", "IR Quattro HD", "IR Quattro HD" },
        { "Steinel", std::nullopt, "Steinel" },
        { std::nullopt, std::nullopt, "" },
    };
    for (const Row& row : rows) {
        PhysicalDevice::Fields fields;
        fields.manufacturer = row.manufacturer;
        fields.productName = row.productName;
        EXPECT_EQ(PhysicalDevice(fields).productDescription(), QString::fromUtf8(row.description));
    }
}

// Both conditions are needed: the type must be basicSwitch and the id must match in full. A slash
// at the end is enough to break the match.
TEST(PhysicalDeviceTest, InternalSwitchIsOnlyThePushButtonAtTheBuiltInUrl)
{
    const char* builtIn = "rest/mods/dali/interfaces/uart__dev_ttyAPP0/button";
    EXPECT_TRUE(device(builtIn, "b", DeviceType::basicSwitch).isInternalSwitch());
    EXPECT_FALSE(device(builtIn, "b", DeviceType::basicSensor).isInternalSwitch());
    EXPECT_FALSE(device("rest/mods/dali/interfaces/uart__dev_ttyAPP0/button/", "b", DeviceType::basicSwitch)
                     .isInternalSwitch());
}

// Passing nullptr leaves out the cold white channel. The warm white one is present either way and
// sits on "other", so an interface id taken from the wrong channel shows up in the tests.
VirtualLight virtualLight(const char* id, const char* coldWhiteInterface)
{
    VirtualLight::Channels channels;
    if (coldWhiteInterface)
        channels.insert(LightChannel::coldWhite,
            device("cw", "cw", DeviceType::light, DeviceStatus::ok, coldWhiteInterface));
    channels.insert(
        LightChannel::warmWhite, device("ww", "ww", DeviceType::light, DeviceStatus::ok, "other"));
    return VirtualLight(QString::fromUtf8(id), "OmName--Tunable", std::move(channels));
}

TEST(PhysicalDeviceTest, VirtualLightSitsOnItsColdWhiteChannel)
{
    const VirtualLight light = virtualLight("v1", "dali7");
    EXPECT_EQ(light.deviceType(), DeviceType::light);
    // The virtual light stands for itself as a logical device; the ids "cw" and "ww" of its
    // channels do not appear.
    EXPECT_EQ(light.logicalDeviceIds(), foundation::OrderedSet<QString> { "v1" });
    EXPECT_EQ(light.deviceInterfaceId(), QStringLiteral("dali7"));
    EXPECT_EQ(light.location(), DeviceLocation::unknown);
    EXPECT_EQ(light.status(), DeviceStatus::ok);
    EXPECT_EQ(light.name().text(), QStringLiteral("Tunable"));
    EXPECT_FALSE(light.productId().has_value());
    // Without a cold white channel the interface id is empty. It does not fall back to "other"
    // from the warm white channel.
    EXPECT_TRUE(virtualLight("v2", nullptr).deviceInterfaceId().isEmpty());
}

TEST(PhysicalDeviceTest, LightsSortedByKindThenId)
{
    // Deliberately lacks entries for "missing" and "v", and has a motion sensor under "ms", to
    // cover devices whose logical device is absent or is no light.
    const foundation::OrderedSet<LogicalDeviceValue> logical {
        Light("d2", Name(), LightType::dimmableLight),
        Light("d1", Name(), LightType::dimmableLight),
        Light("tw", Name(), LightType::tunableWhiteLight),
        Light("em", Name(), LightType::emergencyLight),
        Light("oo", Name(), LightType::onOffLight),
        Light("un", Name(), LightType::unknownLight),
        MotionSensor(false, "ms", Name(), MotionDetection::noMotionDetected, std::nullopt),
    };
    const PhysicalDeviceSet lights { device("un", ""), device("ms", ""), device("oo", ""), device("d2", ""),
        device("em", ""), device("missing", ""), virtualLight("v", "dali1"), device("tw", ""),
        device("d1", "") };
    QStringList order;
    for (const PhysicalDeviceValue& light : PhysicalDevice::sortLightsByType(lights, logical))
        order.append(light->id());
    // The kinds come in the order tunable white, dimmable, emergency, on/off and then the rest, by
    // id within each. "v" has no logical entry yet ranks with the tunable white lights. "missing",
    // "ms" and "un" share the last group. The extra parentheses keep the macro from splitting the
    // list at its commas.
    EXPECT_EQ(order, (QStringList { "tw", "v", "d1", "d2", "em", "oo", "missing", "ms", "un" }));
}

class FakeDevices : public PhysicalDeviceRepository
{
public:
    PhysicalDeviceSet devices;

    QCoro::Task<PhysicalDeviceSet> findAll() override
    {
        PhysicalDeviceSet all = devices; // co_return of a member would move it away
        co_return all;
    }
    QCoro::Task<PhysicalDeviceSet> findByIds(foundation::OrderedSet<QString> ids) override
    {
        PhysicalDeviceSet found;
        // Walks the stored devices and not the requested ids, so the ids do not set the order of
        // the result, and an unknown id is skipped without an error.
        for (const PhysicalDeviceValue& each : devices) {
            if (ids.contains(each->id()))
                found.insert(each);
        }
        co_return found;
    }
    QCoro::Task<PhysicalDeviceSet> findByLogicalDeviceIds(foundation::OrderedSet<QString>) override
    {
        co_return {};
    }
    foundation::OrderedSet<QString> getAllLogicalIdsFromPhysicalSensorByLogicalIds(
        const QString&) const override
    {
        return {};
    }
    QCoro::Task<PhysicalDeviceCount> count() override { co_return PhysicalDeviceCount {}; }
    QCoro::Task<> reload() override { co_return; }
    QCoro::Task<> deleteDevice(PhysicalDeviceValue) override { co_return; }
};

// Only findAll delivers the stored lights. findByIds ignores its argument and returns an empty
// set, so code tested with this fake must not depend on it.
class FakeVirtualLights : public VirtualLightRepository
{
public:
    foundation::OrderedSet<VirtualLight> lights;

    QCoro::Task<foundation::OrderedSet<VirtualLight>> findAll() override
    {
        foundation::OrderedSet<VirtualLight> all = lights; // co_return of a member would move it away
        co_return all;
    }
    QCoro::Task<foundation::OrderedSet<VirtualLight>> findByIds(foundation::OrderedSet<QString>) override
    {
        co_return foundation::OrderedSet<VirtualLight>();
    }
    QCoro::Task<> reload() override { co_return; }
};

// Keeps the iteration order, so comparing the lists checks the order of the devices as well as
// their presence.
QStringList idsOf(const PhysicalDeviceSet& devices)
{
    QStringList ids;
    for (const PhysicalDeviceValue& each : devices)
        ids.append(each->id());
    return ids;
}

TEST(PhysicalDeviceRepositoryTest, DevicesMappedByTypeAndInterface)
{
    // Even without devices the map has an entry for each of the three types, in this fixed order.
    // The dereferenced find results further down depend on that.
    const auto empty = PhysicalDeviceRepository::getMappedDevices({});
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty.begin()->first, DeviceType::light);
    EXPECT_EQ(std::next(empty.begin())->first, DeviceType::basicSensor);
    EXPECT_EQ(std::next(empty.begin(), 2)->first, DeviceType::basicSwitch);
    for (const auto& entry : empty)
        EXPECT_TRUE(entry.second.isEmpty());

    FakeDevices repository;
    // "l1", "s1" and "l2" take the default interface "dali1" and only "b1" sits on "dali2". The
    // query for "dali1" must therefore leave the switch entry present but empty.
    repository.devices = { device("l1", "", DeviceType::light), device("s1", "", DeviceType::basicSensor),
        device("b1", "", DeviceType::basicSwitch, DeviceStatus::ok, "dali2"),
        device("l2", "", DeviceType::light) };
    const auto onLine = test::runTask(repository.getMappedDevicesOfDeviceInterface("dali1"));
    // Stops the test if the task gave no value, as the lines below dereference it.
    ASSERT_TRUE(onLine.value);
    EXPECT_EQ(idsOf(*onLine.value->find(DeviceType::light)), (QStringList { "l1", "l2" }));
    EXPECT_EQ(idsOf(*onLine.value->find(DeviceType::basicSensor)), QStringList { "s1" });
    EXPECT_TRUE(onLine.value->find(DeviceType::basicSwitch)->isEmpty());

    const foundation::OrderedSet<QString> selectedIds { "b1", "l2" };
    const auto selected = test::runTask(repository.getMappedDevicesOfSelectedDevices(selectedIds));
    ASSERT_TRUE(selected.value);
    EXPECT_EQ(idsOf(*selected.value->find(DeviceType::basicSwitch)), QStringList { "b1" });
    EXPECT_EQ(idsOf(*selected.value->find(DeviceType::light)), QStringList { "l2" });
}

TEST(PhysicalDeviceRepositoryTest, VirtualLightsOfAnInterfaceByTheirColdWhiteChannel)
{
    FakeVirtualLights repository;
    repository.lights
        = { virtualLight("v1", "dali1"), virtualLight("v2", nullptr), virtualLight("v3", "dali2") };
    const auto onLine = test::runTask(repository.findByDeviceInterfaceId("dali1"));
    ASSERT_TRUE(onLine.value);
    ASSERT_EQ(onLine.value->size(), 1u);
    EXPECT_EQ(onLine.value->begin()->id(), QStringLiteral("v1"));
    // The light "v2" has an empty interface id, yet asking for an empty id must not find it: a
    // light without a cold white channel belongs to no interface.
    const auto noLine = test::runTask(repository.findByDeviceInterfaceId(QString()));
    ASSERT_TRUE(noLine.value);
    EXPECT_TRUE(noLine.value->isEmpty());
}

} // namespace
} // namespace domain
