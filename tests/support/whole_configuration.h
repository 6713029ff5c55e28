#pragma once

namespace test {

// A small controller's whole configuration, each member in the order its record writes it.
inline constexpr const char* wholeConfiguration = R"({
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

} // namespace test
