/*
 * Runs a complete sample configuration through the record types, member by member. The first test
 * expects every member to come back as the same text after reading and writing, which shows that
 * no record loses, adds or changes anything in the sample. The second reads a few members and
 * checks single values inside them, which a round trip alone would not prove to be in the right
 * place.
 */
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

#include "support/whole_configuration.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using test::wholeConfiguration;

// Hides the record type behind one function signature, so that a single table can pair each path
// with a different T.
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
    // Guards the table against the sample growing: a new member without a row changes the size and
    // stops the test here. As the paths are distinct and each is looked up below, equal counts
    // mean full coverage.
    ASSERT_EQ(whole.size(), std::size(members)) << "every member is checked";
    for (const auto& [path, check] : members) {
        SCOPED_TRACE(path);
        const dto::Json& member = whole.at(path);
        // A member that cannot be read is reported under its path and the loop goes on, so one run
        // shows all failing members.
        try {
            // Compares text, so the sample must already have the written form. A member left out
            // of it that the writer fills with a default would show up as a difference.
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
    // Follows channels and technologyInfo without testing them first, so the sample has to provide
    // both for v1.
    EXPECT_EQ(light.channels->coldwhite.technologyInfo->interfaceId, u"dali1"_qs);
    // The same member is read as a SceneCaller in the round trip; here it is read as a
    // SwitchCaller to reach its devices.
    const auto caller = dto::fromJson<dto::SwitchCaller>(whole.at("rest/devices/scenes/scenecallers/c1"));
    EXPECT_EQ(caller.devices.at(0).id, u"sw1"_qs);
}

} // namespace
