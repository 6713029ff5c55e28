#include "golden.h"

#include "infrastructure/rest_api/dto/sensor_groups/sensor_group_list.h"
#include "infrastructure/rest_api/dto/sensors/sensor_list.h"
#include "infrastructure/rest_api/dto/switches/switch_list.h"

#include <gtest/gtest.h>

using test::Failure;

namespace {

dto::Json parseControl(const char* text)
{
    return dto::Json::parse(text);
}

TEST(SwitchRecords, ReadAndWriteBack)
{
    const test::Golden rows[] = {
        { "no devices", R"({"deviceCount":0})", "SwitchList(deviceCount: 0, devices: [], eventSupport: null)",
            R"({"deviceCount":0,"devices":[]})" },
        { "bare switch", R"({"deviceCount":1,"devices":[{"type":"pushbutton","id":"sw1"}]})",
            "SwitchList(deviceCount: 1, devices: [Switch(id: sw1, type: pushbutton, name: null, url: , "
            "broadcastConnectionEnabled: false, buttonState: ButtonState.released, technologyInfo: null, "
            "deviceInformation: null)], eventSupport: null)",
            R"({"deviceCount":1,"devices":[{"id":"sw1","type":"pushbutton","name":null,"url":"",)"
            R"("broadcastConnectionEnabled":false,"buttonState":"Released"}]})" },
        { "full switch",
            R"({"eventSupport":{"active":true},"deviceCount":1,"devices":[{"deviceInformation":{"productName":"PB4",)"
            R"("serialNumber":"9","manufacturerName":"M","gtin":"1"},"technologyInfo":{"interfaceId":"dali1"},)"
            R"("buttonState":"DoubleClicked","broadcastConnectionEnabled":true,"url":"rest/sw1","name":"Left",)"
            R"("type":"pushbutton","id":"sw1"}]})",
            "SwitchList(deviceCount: 1, devices: [Switch(id: sw1, type: pushbutton, name: Left, url: "
            "rest/sw1, "
            "broadcastConnectionEnabled: true, buttonState: ButtonState.doubleClicked, technologyInfo: "
            "SwitchTechnologyInfo(location: , type: , url: , interfaceId: dali1), deviceInformation: "
            "SwitchDeviceInformation(gtin: 1, manufacturerName: M, serialNumber: 9, productName: PB4))], "
            "eventSupport: EventSupport(active: true))",
            R"({"deviceCount":1,"devices":[{"id":"sw1","type":"pushbutton","name":"Left","url":"rest/sw1",)"
            R"("broadcastConnectionEnabled":true,"buttonState":"DoubleClicked","technologyInfo":{"location":"",)"
            R"("type":"","url":"","interfaceId":"dali1"},"deviceInformation":{"gtin":"1","manufacturerName":"M",)"
            R"("serialNumber":"9","productName":"PB4"}}],"eventSupport":{"active":true}})" },
    };
    test::expectGoldens<dto::SwitchList>(rows);

    const test::FailureRow failures[] = {
        { "no device count", R"({"devices":[]})", Failure::type,
            "SwitchList.deviceCount: expected an integer, found nothing" },
        { "button state in lower case",
            R"({"deviceCount":1,"devices":[{"id":"s","type":"t",)"
            R"("buttonState":"doubleclicked"}]})",
            Failure::enumArgument,
            "`doubleclicked` is not one of the supported values: Pressed, LongPressed, Released, Clicked, "
            "DoubleClicked, Stuck" },
        { "device information without serial number",
            R"({"deviceCount":1,"devices":[{"id":"s","type":"t","deviceInformation":{"gtin":"1",)"
            R"("manufacturerName":"M"}}]})",
            Failure::type,
            "SwitchList.devices[0].deviceInformation.serialNumber: expected a text, found nothing" },
    };
    test::expectFailures<dto::SwitchList>(failures);
}

TEST(SwitchRecords, ButtonStateFromEventText)
{
    struct Row
    {
        const char* text;
        dto::ButtonState state;
    };
    const Row rows[] = {
        { "Stuck", dto::ButtonState::stuck },
        { "doubleclicked", dto::ButtonState::doubleClicked },
        { "LONGPRESSED", dto::ButtonState::longPressed },
        { "Pressed", dto::ButtonState::pressed },
        { "clicked", dto::ButtonState::clicked },
        { "", dto::ButtonState::released },
        { "Long Pressed", dto::ButtonState::released },
    };
    for (const Row& row : rows)
        EXPECT_EQ(dto::buttonStateFromString(QString::fromUtf8(row.text)), row.state) << row.text;

    EXPECT_EQ(dto::toDomain(dto::ButtonState::doubleClicked), domain::ButtonState::doubleClicked);
    EXPECT_EQ(dto::toDomain(dto::ButtonState::released), domain::ButtonState::released);
    EXPECT_EQ(dto::toDomain(dto::ButtonState::stuck), domain::ButtonState::stuck);
}

constexpr const char* technology
    = R"("technologyInfo":{"deviceId":"4","type":"Dali","location":"Internal",)"
      R"("url":"rest/mods/dali/interfaces/dali1/devices/4","interfaceId":"dali1",)"
      R"("extendedDeviceId":null})";

TEST(SensorRecords, ReadAndWriteBack)
{
    const std::string full
        = std::string(R"({"extendedTechnologyInfo":{"GTIN":"123","deviceIsReachable":true},)") + technology
        + R"(,"urlTech":"t","url":"rest/s1","name":"Motion","tags":["UserDescription=Door"],)"
        + R"("type":"identifiableMotionSensor","id":"s1"})";
    const std::string fullWritten = std::string(R"({"id":"s1","type":"identifiableMotionSensor",)")
        + R"("tags":["UserDescription=Door"],"name":"Motion","url":"rest/s1","urlTech":"t",)" + technology
        + R"(,"extendedTechnologyInfo":{"GTIN":"123","deviceIsReachable":true}})";
    const test::Golden rows[] = {
        { "bare sensor", R"({"id":"s1","type":"t"})",
            "Sensor(id: s1, type: t, tagList: [], name: null, url: null, urlTech: null, technologyInfo: "
            "null, "
            "deviceInformation: null, extendedTechnologyInfo: null)",
            R"({"id":"s1","type":"t","tags":[],"name":null,"url":null,"urlTech":null})" },
        { "full sensor", full.c_str(),
            "Sensor(id: s1, type: identifiableMotionSensor, tagList: [UserDescription=Door], name: Motion, "
            "url: "
            "rest/s1, urlTech: t, technologyInfo: SensorTechnologyInfo(deviceId: 4, type: Dali, location: "
            "Internal, url: rest/mods/dali/interfaces/dali1/devices/4, interfaceId: dali1, extendedDeviceId: "
            "null), deviceInformation: null, extendedTechnologyInfo: SensorExtendedTechnologyInfo(gtin: 123, "
            "daliVersion: null, deviceIsReachable: true, eventFilter: null, quorVaneDaliProductType: null, "
            "productName: null, publicBrightnessSensorUrl: null, publicMovementSensorUrl: null, "
            "publicBrightnessSensorDiffuseUrl: null, publicBrightnessSensorSpotUrl: null, serialNumber: "
            "null))",
            fullWritten.c_str() },
        { "technology with every key null",
            R"({"id":"s","type":"t","technologyInfo":{},)"
            R"("extendedTechnologyInfo":{}})",
            "Sensor(id: s, type: t, tagList: [], name: null, url: null, urlTech: null, technologyInfo: "
            "SensorTechnologyInfo(deviceId: null, type: null, location: null, url: null, interfaceId: null, "
            "extendedDeviceId: null), deviceInformation: null, extendedTechnologyInfo: "
            "SensorExtendedTechnologyInfo(gtin: null, daliVersion: null, deviceIsReachable: null, "
            "eventFilter: "
            "null, quorVaneDaliProductType: null, productName: null, publicBrightnessSensorUrl: null, "
            "publicMovementSensorUrl: null, publicBrightnessSensorDiffuseUrl: null, "
            "publicBrightnessSensorSpotUrl: "
            "null, serialNumber: null))",
            R"({"id":"s","type":"t","tags":[],"name":null,"url":null,"urlTech":null,"technologyInfo":{)"
            R"("deviceId":null,"type":null,"location":null,"url":null,"interfaceId":null,"extendedDeviceId":null},)"
            R"("extendedTechnologyInfo":{}})" },
    };
    test::expectGoldens<dto::Sensor>(rows);

    const dto::Sensor sensor = dto::fromJson<dto::Sensor>(parseControl(full.c_str()));
    EXPECT_EQ(sensor.interfaceId(), u"dali1"_qs);
    EXPECT_EQ(sensor.userDescription(), u"Door"_qs);
    const dto::Sensor bare = dto::fromJson<dto::Sensor>(parseControl(R"({"id":"s1","type":"t"})"));
    EXPECT_EQ(bare.interfaceId(), std::nullopt);
    EXPECT_EQ(bare.userDescription(), std::nullopt);

    test::expectFailures<dto::Sensor>(
        { { "no type", R"({"id":"s1"})", Failure::type, "Sensor.type: expected a text, found nothing" } });

    const test::Golden lists[] = {
        { "empty", "{}", "SensorList(deviceCount: -1, deviceList: [], eventSupport: null)",
            R"({"deviceCount":-1,"devices":[]})" },
    };
    test::expectGoldens<dto::SensorList>(lists);
}

TEST(SensorRecords, BroadcastSensorIsLeftOut)
{
    const auto list = dto::fromJson<dto::SensorList>(parseControl(
        R"({"devices":[{"id":"b","type":"t","name":"DALI broadcast sensor"},{"id":"m","type":"t",)"
        R"("name":"Motion"},{"id":"n","type":"t"},{"id":"c","type":"t","name":"dali broadcast sensor"},)"
        R"({"id":"d","type":"t","name":"DALI broadcast sensor "}]})"));
    QStringList ids;
    for (const dto::Sensor& sensor : list.devices())
        ids.append(sensor.id);
    EXPECT_EQ(ids, QStringList({ u"m"_qs, u"n"_qs, u"c"_qs, u"d"_qs }));
    EXPECT_EQ(list.deviceList.size(), 5);
}

TEST(SensorRecords, UserDescription)
{
    struct Row
    {
        const char* name;
        QStringList before;
        std::optional<QString> text;
        QStringList after;
    };
    const Row rows[] = {
        { "cleared, colour tag kept", { u"UserDescription=Door"_qs, u"color: 3"_qs }, std::nullopt,
            { u"UserDescription="_qs, u"color: 3"_qs } },
        { "added to no tags", {}, u"Window"_qs, { u"UserDescription=Window"_qs } },
        { "a string that is no tag keeps its place", { u"legacy"_qs, u"UserDescription=a"_qs }, u"b"_qs,
            { u"legacy"_qs, u"UserDescription=b"_qs } },
        { "text with separators", { u"a=1"_qs }, u"x=y: z"_qs, { u"a=1"_qs, u"UserDescription=x=y: z"_qs } },
    };
    for (const Row& row : rows) {
        dto::Sensor sensor { .id = u"s"_qs, .type = u"t"_qs, .tagList = row.before };
        const dto::Sensor described = sensor.setUserDescription(row.text);
        EXPECT_EQ(described.tagList, row.after) << row.name;
        EXPECT_EQ(described.userDescription(), row.text.value_or(QString())) << row.name;
        EXPECT_EQ(described.copyWith(sensor.tagList), sensor) << row.name;
    }

    dto::Sensor extended { .id = u"s"_qs, .type = u"t"_qs };
    extended.extendedTechnologyInfo = dto::SensorExtendedTechnologyInfo { .gtin = u"1"_qs };
    EXPECT_EQ(extended.copyWith(std::nullopt), extended);
    EXPECT_EQ(extended.copyWith(std::nullopt, std::optional<dto::SensorExtendedTechnologyInfo> {})
                  .extendedTechnologyInfo,
        std::nullopt);
}

TEST(SensorRecords, MotionDetected)
{
    EXPECT_TRUE(dto::Sensor::motionDetected(uR"({"id":"s","motionDetected":true})"_qs));
    EXPECT_FALSE(dto::Sensor::motionDetected(uR"({"motionDetected":false})"_qs));
    for (const QString& body : { uR"({"id":"s"})"_qs, uR"({"motionDetected":null})"_qs,
             uR"({"motionDetected":"true"})"_qs, u"[true]"_qs, u"not json"_qs })
        EXPECT_ANY_THROW(dto::Sensor::motionDetected(body)) << body;
}

TEST(SensorGroupRecords, ReadAndWriteBack)
{
    const test::Golden rows[] = {
        { "light group with defaults", R"({"type":"lightsensorgroup","name":"L","id":"g1","deviceCount":0})",
            "SensorGroup.lightsensorgroup(deviceCount: 0, id: g1, name: L, type: "
            "SensorGroupType.lightsensorgroup, "
            "measureType: MeasureType.lux, measureOperation: MeasureOperation.arithmeticAverage, url: , "
            "measureValue: -1, devices: [])",
            R"({"deviceCount":0,"id":"g1","name":"L","type":"lightsensorgroup","measureType":"Lux",)"
            R"("measureOperation":"ArithmeticAverage","url":"","measureValue":-1,"devices":[]})" },
        { "motion group with a member",
            R"({"type":"motionsensorgroup","motionDetected":null,"motionOperation":"All","deviceCount":1,"id":"g2",)"
            R"("name":"M","url":"rest/g2","devices":[{"id":"s1","type":"t","url":"rest/s1"}]})",
            "SensorGroup.motionsensorgroup(deviceCount: 1, id: g2, name: M, type: "
            "SensorGroupType.motionsensorgroup, "
            "url: rest/g2, motionDetected: false, motionOperation: MotionOperation.all, devices: "
            "[SensorDevice(id: "
            "s1, type: t, url: rest/s1, name: null)])",
            R"({"deviceCount":1,"id":"g2","name":"M","type":"motionsensorgroup","url":"rest/g2",)"
            R"("motionDetected":false,"motionOperation":"All","devices":[{"id":"s1","type":"t","url":"rest/s1",)"
            R"("name":null}]})" },
        { "plain group", R"({"type":"default","deviceCount":0,"id":"g3","name":"P"})",
            "SensorGroup(deviceCount: 0, id: g3, name: P, url: , type: SensorGroupType.lightsensorgroup, "
            "devices: [])",
            R"({"deviceCount":0,"id":"g3","name":"P","url":"","type":"default","devices":[]})" },
    };
    test::expectGoldens<dto::SensorGroup>(rows);

    const test::FailureRow failures[] = {
        { "other type", R"({"type":"Lightsensorgroup","deviceCount":0,"id":"g","name":"n"})", Failure::format,
            "Invalid union type \"Lightsensorgroup\"!" },
        { "no type", R"({"deviceCount":0,"id":"g","name":"n"})", Failure::format,
            "Invalid union type \"null\"!" },
        { "measure type in lower case",
            R"({"type":"lightsensorgroup","deviceCount":0,"id":"g","name":"n","measureType":"lux"})",
            Failure::enumArgument, "`lux` is not one of the supported values: Lux, Lumen, Relative, Custom" },
        { "motion group without count", R"({"type":"motionsensorgroup","id":"g","name":"n"})", Failure::type,
            "SensorGroup.deviceCount: expected an integer, found nothing" },
    };
    test::expectFailures<dto::SensorGroup>(failures);

    const test::Golden lists[] = {
        { "empty", "{}", "SensorGroupList(groupCount: -1, groups: [], eventSupport: null)",
            R"({"groupCount":-1,"groups":[],"eventSupport":null})" },
    };
    test::expectGoldens<dto::SensorGroupList>(lists);
    test::expectFailures<dto::SensorGroupList>({ { "one unreadable group",
        R"({"groups":[{"type":"motionsensorgroup","deviceCount":0,"id":"g","name":"n"},{"type":"x"}]})",
        Failure::format, "Invalid union type \"x\"!" } });
}

} // namespace
