/*
 * Checks the records for light parameters and light lists: reading, text form, writing back, error
 * messages, and copies with one field replaced. Most cases are tables handed to the shared golden
 * and failure helpers. Direct assertions cover what a table cannot express, such as inequality,
 * the interface id looked up through a light, and the difference between keeping and clearing a
 * field in a copy.
 */
#include "golden.h"

#include "infrastructure/rest_api/dto/light_parameters/light_parameter_color_control.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_level_control.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_on_off.h"
#include "infrastructure/rest_api/dto/lights/light_list.h"

#include <gtest/gtest.h>

using test::Failure;

namespace {

dto::Json parseLight(const char* text)
{
    return dto::Json::parse(text);
}

// The two records treat absence differently: a missing switch state reads as false, whereas a
// missing level reads as -1, since 0 could be a real level.
TEST(LightParameterRecords, OnOffAndLevelControl)
{
    // The JSON key is "on" but the text form calls the field state. The default false is written
    // out, so {} does not come back as {}. An eventSupport object without active counts as present
    // and inactive, which differs from null.
    const test::Golden onOff[] = {
        { "empty: off, no event support", "{}", "LightParameterOnOff(state: false, eventSupport: null)",
            R"({"on":false})" },
        { "on with lenient event support", R"({"eventSupport":{},"on":true})",
            "LightParameterOnOff(state: true, eventSupport: EventSupport(active: false))",
            R"({"on":true,"eventSupport":{"active":false}})" },
    };
    test::expectGoldens<dto::LightParameterOnOff>(onOff);

    // The four levels are written even when unknown, while readOnly and eventSupport appear only
    // when they hold a value. The full row mixes up the key order to show that the output order is
    // fixed.
    const test::Golden level[] = {
        { "empty: all levels -1, optional keys left out", "{}",
            "LightParameterLevelControl(level: -1, maxLevel: -1, minLevel: -1, perceivedBrightness: -1, "
            "readOnly: null, eventSupport: null)",
            R"({"level":-1,"maxLevel":-1,"minLevel":-1,"perceivedBrightness":-1})" },
        { "full",
            R"({"readOnly":true,"level":200,"minLevel":85,"maxLevel":254,"perceivedBrightness":60,)"
            R"("eventSupport":{"active":true}})",
            "LightParameterLevelControl(level: 200, maxLevel: 254, minLevel: 85, perceivedBrightness: 60, "
            "readOnly: true, eventSupport: EventSupport(active: true))",
            R"({"level":200,"maxLevel":254,"minLevel":85,"perceivedBrightness":60,"readOnly":true,)"
            R"("eventSupport":{"active":true}})" },
    };
    test::expectGoldens<dto::LightParameterLevelControl>(level);

    // No conversion takes place between JSON kinds: 127.5 is not truncated, "127" is not parsed as
    // a number, and a bare true does not stand for an eventSupport object.
    const test::FailureRow failures[] = {
        { "fractional level", R"({"level":127.5})", Failure::type,
            "LightParameterLevelControl.level: expected an integer, found a real number" },
        { "level as text", R"({"level":"127"})", Failure::type,
            "LightParameterLevelControl.level: expected an integer, found a text" },
        { "event support that is a bool", R"({"eventSupport":true})", Failure::type,
            "LightParameterLevelControl.eventSupport: expected an object, found a bool" },
    };
    test::expectFailures<dto::LightParameterLevelControl>(failures);
    // The braced list binds to the array parameter, so the row count is deduced as 1 while the
    // record type is given explicitly. The number 1 must not pass for true.
    test::expectFailures<dto::LightParameterOnOff>({ { "on as number", R"({"on":1})", Failure::type,
        "LightParameterOnOff.on: expected a bool, found an integer" } });
}

TEST(LightParameterRecords, ColorControl)
{
    // Shared by three rows, because an absent, a null and an empty colorTemperature must all give
    // the same record, with -1 in each of its three values.
    const char* unknownRange
        = "LightParameterColorControl(colorTemperature: ColorTemperature(minimum: -1, "
          "maximum: -1, value: -1), colorTemperatureActive: null, eventSupport: null, "
          "hsActive: null, lastColorSetBy: null, lightness: null, lightnessActive: null, "
          "readOnly: null)";
    const char* unknownWritten = R"({"colorTemperature":{"minimum":-1,"maximum":-1,"value":-1}})";
    // The unknown colour temperature is still written as an object with its -1 values, so none of
    // the first three inputs comes back unchanged. The full row uses false for several flags to
    // show that false is written, unlike null, which is left out.
    const test::Golden rows[] = {
        { "no colour temperature", "{}", unknownRange, unknownWritten },
        { "null colour temperature", R"({"colorTemperature":null})", unknownRange, unknownWritten },
        { "empty colour temperature", R"({"colorTemperature":{}})", unknownRange, unknownWritten },
        { "full",
            R"({"readOnly":false,"lightnessActive":false,"lightness":{"value":50,"maximum":100,"minimum":0},)"
            R"("lastColorSetBy":"sensor","hsActive":false,"eventSupport":{"active":true},)"
            R"("colorTemperatureActive":true,"colorTemperature":{"value":4000,"maximum":6500,"minimum":2700}})",
            "LightParameterColorControl(colorTemperature: ColorTemperature(minimum: 2700, maximum: 6500, "
            "value: 4000), colorTemperatureActive: true, eventSupport: EventSupport(active: true), hsActive: "
            "false, lastColorSetBy: sensor, lightness: Lightness(minimum: 0, maximum: 100, value: 50), "
            "lightnessActive: false, readOnly: false)",
            R"({"colorTemperature":{"minimum":2700,"maximum":6500,"value":4000},"colorTemperatureActive":true,)"
            R"("eventSupport":{"active":true},"hsActive":false,"lastColorSetBy":"sensor","lightness":)"
            R"({"minimum":0,"maximum":100,"value":50},"lightnessActive":false,"readOnly":false})" },
    };
    test::expectGoldens<dto::LightParameterColorControl>(rows);

    // Lightness is stricter than colour temperature: once the object is there, its value is
    // required, whereas an empty colorTemperature is accepted. Leniency there covers null and
    // missing parts but not a wrong kind, so 4000 in place of the object fails.
    const test::FailureRow failures[] = {
        { "lightness without value", R"({"lightness":{"minimum":0,"maximum":100}})", Failure::type,
            "LightParameterColorControl.lightness.value: expected an integer, found nothing" },
        { "colour temperature that is a number", R"({"colorTemperature":4000})", Failure::type,
            "LightParameterColorControl.colorTemperature: expected an object, found an integer" },
    };
    test::expectFailures<dto::LightParameterColorControl>(failures);

    // The two records differ only in lastColorSetBy, so they would compare equal if that field
    // were left out of the comparison.
    const auto bySensor
        = dto::fromJson<dto::LightParameterColorControl>(parseLight(R"({"lastColorSetBy":"a"})"));
    const auto byUser
        = dto::fromJson<dto::LightParameterColorControl>(parseLight(R"({"lastColorSetBy":"b"})"));
    EXPECT_NE(bySensor, byUser);
}

// Has no extendedDeviceId, so the expected text shows null for it and the written JSON has no such
// key.
constexpr const char* lightTechnology
    = R"({"type":"DaliDevice","location":"line1/4","url":"tech/dali/1/4","interfaceId":"dali1","deviceId":"4"})";

TEST(LightListRecords, ReadAndWriteBack)
{
    // Here actionResend and deviceCount are present even in the smallest input, because the list
    // cannot be read without them; devices may be absent and is then written as []. In the second
    // row the light's virtual flag is written because the input gave it, even though it is false,
    // while the light's null fields are left out. The disabledActionResendUntil text must come
    // back character for character.
    const test::Golden rows[] = {
        { "no devices: written as an empty list", R"({"deviceCount":0,"actionResend":[]})",
            "LightList(actionResend: [], deviceCount: 0, devices: [], disabledActionResendUntil: null, "
            "eventSupport: null)",
            R"({"actionResend":[],"deviceCount":0,"devices":[]})" },
        { "a resend setting and a light without technology",
            R"({"disabledActionResendUntil":"2026-12-14T10:00","actionResend":[{"interval":{"value":3,)"
            R"("maximum":10,"minimum":1},"type":"level","active":true}],"deviceCount":1,"devices":[{"id":"l1",)"
            R"("type":"light","virtual":false}]})",
            "LightList(actionResend: [ActionResend(active: true, type: level, interval: Interval(minimum: 1, "
            "maximum: 10, value: 3))], deviceCount: 1, devices: [Light(id: l1, type: light, name: null, url: "
            "null, technologyInfo: null, urlTech: null, virtual: false, remoteDevice: null, channels: "
            "null)], "
            "disabledActionResendUntil: 2026-12-14T10:00, eventSupport: null)",
            R"({"actionResend":[{"active":true,"type":"level","interval":{"minimum":1,"maximum":10,"value":3}}],)"
            R"("deviceCount":1,"devices":[{"id":"l1","type":"light","virtual":false}],)"
            R"("disabledActionResendUntil":"2026-12-14T10:00"})" },
    };
    test::expectGoldens<dto::LightList>(rows);

    // The first two rows each drop one required key. The others go deeper, where the path must
    // carry the list index and every key on the way, as in actionResend[0].interval.value.
    const test::FailureRow failures[] = {
        { "no action resend", R"({"deviceCount":0})", Failure::type,
            "LightList.actionResend: expected an array, found nothing" },
        { "no device count", R"({"actionResend":[]})", Failure::type,
            "LightList.deviceCount: expected an integer, found nothing" },
        { "interval without value",
            R"({"deviceCount":0,"actionResend":[{"active":true,"type":"t","interval":{"minimum":1,"maximum":2}}]})",
            Failure::type, "LightList.actionResend[0].interval.value: expected an integer, found nothing" },
        { "light without id", R"({"deviceCount":1,"actionResend":[],"devices":[{"type":"light"}]})",
            Failure::type, "LightList.devices[0].id: expected a text, found nothing" },
    };
    test::expectFailures<dto::LightList>(failures);
}

// Builds the sample and both expected forms from shared pieces, because the same technology object
// occurs three times: in the light itself and in each of its two channels.
TEST(LightListRecords, LightDetailWithChannels)
{
    const std::string channel
        = std::string(R"({"id":"c","type":"channel","technologyInfo":)") + lightTechnology + "}";
    // Keys run in reverse of the written order, and warmwhite comes before coldwhite, so a writer
    // that merely kept the input order would fail the comparison.
    const std::string detail = R"({"channels":{"warmwhite":)" + channel + R"(,"coldwhite":)" + channel
        + R"(},"remoteDevice":false,"virtual":true,"urlTech":"tech/x","technologyInfo":)" + lightTechnology
        + R"(,"url":"rest/devices/lights/v1","name":"Desk","type":"light","id":"v1"})";
    const std::string writtenTechnology
        = R"({"type":"DaliDevice","location":"line1/4","url":"tech/dali/1/4","interfaceId":"dali1","deviceId":"4"})";
    const std::string writtenChannel
        = std::string(R"({"id":"c","type":"channel","technologyInfo":)") + writtenTechnology + "}";
    const std::string written = R"({"id":"v1","type":"light","name":"Desk","url":"rest/devices/lights/v1",)"
                                R"("technologyInfo":)"
        + writtenTechnology
        + R"(,"urlTech":"tech/x","virtual":true,"remoteDevice":false,"channels":{"coldwhite":)"
        + writtenChannel + R"(,"warmwhite":)" + writtenChannel + "}}";
    const std::string technologyText
        = "LightTechnologyInfo(type: DaliDevice, location: line1/4, url: "
          "tech/dali/1/4, interfaceId: dali1, deviceId: 4, extendedDeviceId: null)";
    const std::string channelText = "Channel(id: c, type: channel, name: null, url: null, technologyInfo: "
        + technologyText + ", urlTech: null)";
    const std::string text
        = "Light(id: v1, type: light, name: Desk, url: rest/devices/lights/v1, technologyInfo: "
        + technologyText
        + ", urlTech: tech/x, virtual: true, remoteDevice: false, channels: Channels(coldwhite: "
        + channelText + ", warmwhite: " + channelText + "))";
    // The row only borrows the character data of these strings, so they have to be named locals
    // that live until the check has run; a temporary would leave a dangling pointer.
    const test::Golden rows[] = {
        { "virtual light in key order", detail.c_str(), text.c_str(), written.c_str() },
    };
    test::expectGoldens<dto::Light>(rows);

    // The same sample is read again here because the golden check does not hand back its record.
    const dto::Light light = dto::fromJson<dto::Light>(parseLight(detail.c_str()));
    EXPECT_EQ(light.interfaceId(), u"dali1"_qs);
    // A null technologyInfo reads like an absent one. The interface id is then nullopt and not an
    // empty text, and writing drops the key.
    const dto::Light bare
        = dto::fromJson<dto::Light>(parseLight(R"({"id":"l","type":"t","technologyInfo":null})"));
    EXPECT_EQ(bare.interfaceId(), std::nullopt);
    EXPECT_EQ(dto::toJson(bare).dump(), R"({"id":"l","type":"t"})");

    // Once channels is present both colours are required. The coldwhite channel is complete, so
    // the error can only concern warmwhite.
    const std::string noWarm = R"({"id":"v1","type":"light","channels":{"coldwhite":)" + channel + "}}";
    test::expectFailures<dto::Light>({ { "channels without warm white", noWarm.c_str(), Failure::type,
        "Light.channels.warmwhite: expected an object, found nothing" } });
}

// Fixes the contract of copyWith: an argument either keeps a field, clears it or replaces it, and
// fields that are not passed keep their values.
TEST(LightListRecords, CopyWith)
{
    const dto::Light light = dto::fromJson<dto::Light>(parseLight(R"({"id":"v1","type":"light","channels":{)"
                                                                  R"("coldwhite":{"id":"c","type":"t"},)"
                                                                  R"("warmwhite":{"id":"w","type":"t"}}})"));
    // A bare nullopt means "no change", so the copy equals the original and still has its
    // channels.
    EXPECT_EQ(light.copyWith(std::nullopt), light);
    // An empty optional of the field's own type is a value to store, not a missing argument.
    // Merging the two cases would make it impossible to clear the channels.
    EXPECT_EQ(light.copyWith(std::optional<dto::Channels> {}).channels, std::nullopt)
        << "explicit null clears";
    // The channels start with ids c and w. After the swap coldwhite must have id w, which shows
    // that the new value was stored and not the old one kept.
    dto::Channels swapped { .coldwhite = light.channels->warmwhite, .warmwhite = light.channels->coldwhite };
    EXPECT_EQ(light.copyWith(swapped).channels->coldwhite.id, u"w"_qs);

    // The count of 7 deliberately disagrees with the two devices, which makes any recount visible.
    const dto::LightList list = dto::fromJson<dto::LightList>(
        parseLight(R"({"actionResend":[],"deviceCount":7,"devices":[{"id":"a",)"
                   R"("type":"t"},{"id":"b","type":"t"}]})"));
    EXPECT_EQ(list.copyWith(std::nullopt), list);
    // Keeps only the second device, b. The written count is still 7, so replacing the devices does
    // not adjust deviceCount; a caller who needs them to agree must set the count as well.
    const dto::LightList one = list.copyWith(QList<dto::Light> { list.devices.at(1) });
    EXPECT_EQ(
        dto::toJson(one).dump(), R"({"actionResend":[],"deviceCount":7,"devices":[{"id":"b","type":"t"}]})");
}

} // namespace
