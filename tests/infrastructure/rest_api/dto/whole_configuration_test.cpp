#include "infrastructure/rest_api/dto/groups/group_information.h"
#include "infrastructure/rest_api/dto/groups/group_list.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_color_control.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_level_control.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_on_off.h"
#include "infrastructure/rest_api/dto/lights/light_list.h"
#include "infrastructure/rest_api/dto/scene_callers/scene_caller_list.h"
#include "infrastructure/rest_api/dto/scenes/scene_list.h"
#include "infrastructure/rest_api/dto/sensor_groups/sensor_group_list.h"
#include "infrastructure/rest_api/dto/sensors/sensor_list.h"
#include "infrastructure/rest_api/dto/switches/switch_list.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A small controller's whole configuration, each member in the order its record writes it.
constexpr const char* wholeConfiguration = R"({
"rest/devices/lights": {"actionResend": [{"active": true, "type": "level", "interval": {"minimum": 1, "maximum": 10, "value": 3}}],
  "deviceCount": 2, "devices": [{"id": "l1", "type": "light", "name": "Desk", "url": "rest/devices/lights/l1"},
  {"id": "v1", "type": "light", "url": "rest/devices/lights/v1", "virtual": true}], "eventSupport": {"active": true}},
"rest/devices/lights/l1": {"id": "l1", "type": "light", "name": "Desk", "url": "rest/devices/lights/l1",
  "technologyInfo": {"type": "DaliDevice", "location": "line1/4", "url": "tech/dali/1/4", "interfaceId": "dali1", "deviceId": "4"},
  "urlTech": "tech/dali/1/4", "virtual": false, "remoteDevice": false},
"rest/devices/lights/v1": {"id": "v1", "type": "light", "url": "rest/devices/lights/v1", "virtual": true,
  "channels": {"coldwhite": {"id": "v1c", "type": "channel", "technologyInfo": {"type": "ClusterDevice", "location": "l", "url": "u", "interfaceId": "dali1"}},
  "warmwhite": {"id": "v1w", "type": "channel"}}},
"rest/devices/lights/groups": {"groupCount": 1, "groups": [{"id": "g1", "name": "Office", "url": "rest/devices/lights/groups/g1", "type": "light", "deviceCount": 1}]},
"rest/devices/lights/groups/g1": {"id": "g1", "name": "Office", "type": "light", "actionCount": 0, "deviceCount": 1, "sceneCount": 1,
  "eventSupport": {"active": true}, "deviceComponent": {"active": true}, "devices": [{"id": "l1", "type": "light", "name": "Desk"}], "actions": [],
  "scenes": [{"id": "s1", "name": "Bright", "url": "rest/devices/scenes/s1", "sceneMemory": {"onoff": {"on": true}, "levelcontrol": {"level": 254}}}],
  "tags": ["color: 16711680", "installer=Ann"]},
"rest/devices/lights/groups/g1/onoff": {"on": true, "eventSupport": {"active": true}},
"rest/devices/lights/groups/g1/levelcontrol": {"level": 254, "maxLevel": 254, "minLevel": 85, "perceivedBrightness": 100, "readOnly": false},
"rest/devices/lights/groups/g1/colorcontrol": {"colorTemperature": {"minimum": 2700, "maximum": 6500, "value": 4000}, "colorTemperatureActive": true},
"rest/devices/scenes": {"scenes": [{"id": "s1", "name": "Bright", "tags": ["icon=sun"]}], "lastScene": {"id": "s1", "datetime": "2026-12-14T08:00:00"},
  "sceneCount": 1, "defaultScenesList": ["s1"]},
"rest/devices/scenes/s1": {"id": "s1", "name": "Bright", "tags": ["icon=sun"]},
"rest/devices/scenes/scenecallers": {"callerCount": 1, "callers": [{"active": true, "id": "c1", "name": "Buttons", "type": "switchcaller",
  "url": "rest/devices/scenes/scenecallers/c1", "devices": [], "scenes": []}], "rest/devices/scenes/scenecallers": {}},
"rest/devices/scenes/scenecallers/c1": {"active": true, "id": "c1", "name": "Buttons", "type": "switchcaller", "url": "rest/devices/scenes/scenecallers/c1",
  "devices": [{"id": "sw1", "type": "pushbutton", "name": "Left", "url": "rest/devices/controls/switches/sw1"}],
  "scenes": [{"id": "s1", "name": "Bright", "url": "rest/devices/scenes/s1"}]},
"rest/devices/controls/switches": {"deviceCount": 1, "devices": [{"id": "sw1", "type": "pushbutton", "name": "Left",
  "url": "rest/devices/controls/switches/sw1", "broadcastConnectionEnabled": true, "buttonState": "Released"}]},
"rest/devices/controls/switches/sw1": {"id": "sw1", "type": "pushbutton", "name": "Left", "url": "rest/devices/controls/switches/sw1",
  "broadcastConnectionEnabled": true, "buttonState": "Released", "technologyInfo": {"location": "Internal", "type": "Dali", "url": "tech/pb/1", "interfaceId": "dali1"},
  "deviceInformation": {"gtin": "4000000000001", "manufacturerName": "Maker", "serialNumber": "77"}},
"rest/devices/controls/sensors": {"deviceCount": 2, "devices": [{"id": "s1", "type": "identifiablemotionsensor", "tags": [], "name": "Motion",
  "url": "rest/devices/controls/sensors/s1", "urlTech": null}, {"id": "b", "type": "identifiablemotionsensor", "tags": [], "name": "DALI broadcast sensor",
  "url": null, "urlTech": null}], "eventSupport": {"active": false}},
"rest/devices/controls/sensors/s1": {"id": "s1", "type": "identifiablemotionsensor", "tags": ["UserDescription=Door"], "name": "Motion",
  "url": "rest/devices/controls/sensors/s1", "urlTech": "tech/ms/1", "technologyInfo": {"deviceId": "5", "type": "Dali", "location": "External",
  "url": "tech/ms/1", "interfaceId": "dali1", "extendedDeviceId": null}, "deviceInformation": {"gtin": "4000000000002", "manufacturerName": "Maker",
  "serialNumber": "78", "productName": "MS1"}},
"tech/ms/1": {"GTIN": "4000000000002", "deviceIsReachable": true, "publicMovementSensorUrl": "rest/devices/controls/sensors/s1"},
"rest/devices/controls/sensors/groups": {"groupCount": 1, "groups": [{"deviceCount": 1, "id": "msg1", "name": "motionsensorgroup for group Office",
  "type": "motionsensorgroup", "url": "rest/devices/controls/sensors/groups/msg1", "motionDetected": false, "motionOperation": "Single",
  "devices": [{"id": "s1", "type": "identifiablemotionsensor", "url": "rest/devices/controls/sensors/s1", "name": "Motion"}]}], "eventSupport": null},
"rest/devices/controls/sensors/groups/msg1": {"deviceCount": 1, "id": "msg1", "name": "motionsensorgroup for group Office", "type": "motionsensorgroup",
  "url": "rest/devices/controls/sensors/groups/msg1", "motionDetected": false, "motionOperation": "Single", "devices": []}
})";

template <typename T> std::function<dto::Json(const dto::Json&)> roundTrip()
{
    return [](const dto::Json& member) { return dto::toJson(dto::fromJson<T>(member)); };
}

TEST(WholeConfiguration, EveryMemberReadsAndWritesBackUnchanged)
{
    const std::pair<const char*, std::function<dto::Json(const dto::Json&)>> members[] = {
        { "rest/devices/lights", roundTrip<dto::LightList>() },
        { "rest/devices/lights/l1", roundTrip<dto::Light>() },
        { "rest/devices/lights/v1", roundTrip<dto::Light>() },
        { "rest/devices/lights/groups", roundTrip<dto::GroupList>() },
        { "rest/devices/lights/groups/g1", roundTrip<dto::GroupInformation>() },
        { "rest/devices/lights/groups/g1/onoff", roundTrip<dto::LightParameterOnOff>() },
        { "rest/devices/lights/groups/g1/levelcontrol", roundTrip<dto::LightParameterLevelControl>() },
        { "rest/devices/lights/groups/g1/colorcontrol", roundTrip<dto::LightParameterColorControl>() },
        { "rest/devices/scenes", roundTrip<dto::SceneList>() },
        { "rest/devices/scenes/s1", roundTrip<dto::Scene>() },
        { "rest/devices/scenes/scenecallers", roundTrip<dto::SceneCallerList>() },
        { "rest/devices/scenes/scenecallers/c1", roundTrip<dto::SceneCaller>() },
        { "rest/devices/controls/switches", roundTrip<dto::SwitchList>() },
        { "rest/devices/controls/switches/sw1", roundTrip<dto::Switch>() },
        { "rest/devices/controls/sensors", roundTrip<dto::SensorList>() },
        { "rest/devices/controls/sensors/s1", roundTrip<dto::Sensor>() },
        { "tech/ms/1", roundTrip<dto::SensorExtendedTechnologyInfo>() },
        { "rest/devices/controls/sensors/groups", roundTrip<dto::SensorGroupList>() },
        { "rest/devices/controls/sensors/groups/msg1", roundTrip<dto::SensorGroup>() },
    };
    const dto::Json whole = dto::Json::parse(wholeConfiguration);
    ASSERT_EQ(whole.size(), std::size(members)) << "every member is checked";
    for (const auto& [path, check] : members) {
        SCOPED_TRACE(path);
        const dto::Json& member = whole.at(path);
        try {
            EXPECT_EQ(check(member).dump(), member.dump());
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(WholeConfiguration, WhatTheRepositoriesReadOfIt)
{
    const dto::Json whole = dto::Json::parse(wholeConfiguration);
    const auto group = dto::fromJson<dto::GroupInformation>(whole.at("rest/devices/lights/groups/g1"));
    EXPECT_EQ(group.color(), 16711680);
    const auto sensors = dto::fromJson<dto::SensorList>(whole.at("rest/devices/controls/sensors"));
    EXPECT_EQ(sensors.devices().size(), 1);
    const auto light = dto::fromJson<dto::Light>(whole.at("rest/devices/lights/v1"));
    EXPECT_EQ(light.channels->coldwhite.technologyInfo->interfaceId, u"dali1"_qs);
    const auto caller = dto::fromJson<dto::SwitchCaller>(whole.at("rest/devices/scenes/scenecallers/c1"));
    EXPECT_EQ(caller.devices.at(0).id, u"sw1"_qs);
}

} // namespace
