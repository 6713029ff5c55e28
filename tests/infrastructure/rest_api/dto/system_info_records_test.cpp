/*
 * Checks how the system information and location records are read from JSON, rendered as text and
 * written back. Table rows pair an input with the text and JSON it must give, or with the failure
 * it must cause, and shared helpers run them through the record type named in the call. The
 * remaining checks compare records built from JSON or directly in code, and derive the firmware
 * edition from a record that was read. The expected strings are exact, so key order, defaults and
 * number formatting are all part of what is tested.
 */
#include "golden.h"

#include "infrastructure/rest_api/dto/system_info/location.h"
#include "infrastructure/rest_api/dto/system_info/system_firmware_edition.h"
#include "infrastructure/rest_api/dto/system_info/system_information.h"

#include <gtest/gtest.h>

using test::Failure;

namespace {

// An unset hardware text prints as nothing between the colon and the comma, so this rendering
// can't tell an absent key from one holding an empty string.
constexpr const char* emptyHardwareText
    = "Hardware(baseBoardRev: , systemBoardRev: , daliPhy: , serialNumber: )";
constexpr const char* emptyApplicationText = "Application(appVersion: , restVersion: , featureFile: "
                                             "FeatureFile(description: , name: , packages: [], "
                                             "verMajor: 0, verMinor: 0), plugins: {})";

// Joins three parts that are already rendered, in the order in which the record prints them. A
// caller passes the word null for an operating system that isn't there; the other two parts have
// an empty rendering of their own instead.
std::string systemText(const std::string& hardware, const std::string& application, const std::string& os)
{
    return "SystemInformation(hardware: " + hardware + ", application: " + application
        + ", operatingSystem: " + os + ")";
}

// Hardware and Application fall back to records full of defaults, while OperatingSystem stays null
// until the input holds an object for it. That difference is why three expected texts are needed:
// nothing given, an empty operating system, and everything given.
TEST(SystemInformationRecords, ReadDefaultsAndWriteEveryKey)
{
    const std::string emptyText = systemText(emptyHardwareText, emptyApplicationText, "null");
    const std::string osText = systemText(emptyHardwareText, emptyApplicationText,
        "OperatingSystem(version: null, versionBuild: null, versionConfig: null, versionMajor: null, memory: "
        "null)");
    // Plug-ins print in the order of the input, mods before eventing, and packages stay b before
    // a, so neither is sorted. The peak memory figure is null in the input and appears here as 0,
    // whereas an absent memory object would print as null.
    const std::string fullText = systemText(
        "Hardware(baseBoardRev: , systemBoardRev: SB2, daliPhy: phy, serialNumber: 0815)",
        "Application(appVersion: 2.1, restVersion: 7, featureFile: FeatureFile(description: d, name: base, "
        "packages: [b, a], verMajor: 3, verMinor: 1), plugins: {mods: Plugin(compatVersion: 1, description: "
        "DALI, "
        "loaded: true, vendor: v, version: 1.2), eventing: Plugin(compatVersion: 2, description: , loaded: "
        "false, "
        "vendor: , version: 2.0)})",
        "OperatingSystem(version: 3.4.1-rc2+15, versionBuild: 15, versionConfig: std, versionMajor: 3, "
        "memory: Memory(totalKb: 1024, freeKb: 512, quorvaneCurrentKb: 100, quorvanePeakKb: 0))");
    const std::string emptyJson
        = R"({"Hardware":{"baseBoardRev":"","systemBoardRev":"","daliPhy":"","serialNumber":""},)"
          R"("Application":{"appVersion":"","restVersion":"","featureFile":{"description":"","name":"",)"
          R"("packages":[],"verMajor":0,"verMinor":0},"Plugins":{}},"OperatingSystem":null})";
    // The last five characters of the empty JSON are the word null and the outer closing brace.
    // Cutting them leaves the text ending just after the OperatingSystem colon, and the appended
    // part supplies the object and both closing braces. A change to the tail of the empty JSON
    // therefore needs the 5 adjusted too.
    const std::string osJson = emptyJson.substr(0, emptyJson.size() - 5)
        + R"({"version":null,"versionBuild":null,"versionConfig":null,"versionMajor":null,"memory":null}})";
    // Keys stand in reverse order here except within each plug-in, which shows that reading goes
    // by name and not by position. The unknown key at the end must be ignored and must not turn up
    // in the output.
    const char* fullInput
        = R"({"OperatingSystem":{"memory":{"quorVanePeakKb":null,"quorVaneCurrentKb":100,"freeKb":512,"totalKb":1024},)"
          R"("versionMajor":"3","versionConfig":"std","versionBuild":"15","version":"3.4.1-rc2+15"},)"
          R"("Application":{"Plugins":{"mods":{"compatVersion":"1","description":"DALI","loaded":true,"vendor":"v",)"
          R"("version":"1.2"},"eventing":{"compatVersion":"2","description":"","loaded":false,"vendor":"",)"
          R"("version":"2.0"}},"featureFile":{"verMinor":1,"verMajor":3,"packages":["b","a"],"name":"base",)"
          R"("description":"d"},"restVersion":"7","appVersion":"2.1"},)"
          R"("Hardware":{"serialNumber":"0815","daliPhy":"phy","systemBoardRev":"SB2","baseBoardRev":""},"extra":1})";
    // Writing uses the record's own key order whatever the input had. Compared with the input, the
    // extra key is gone and the null peak figure has become 0.
    const char* fullJson
        = R"({"Hardware":{"baseBoardRev":"","systemBoardRev":"SB2","daliPhy":"phy","serialNumber":"0815"},)"
          R"("Application":{"appVersion":"2.1","restVersion":"7","featureFile":{"description":"d","name":"base",)"
          R"("packages":["b","a"],"verMajor":3,"verMinor":1},"Plugins":{"mods":{"compatVersion":"1",)"
          R"("description":"DALI","loaded":true,"vendor":"v","version":"1.2"},"eventing":{"compatVersion":"2",)"
          R"("description":"","loaded":false,"vendor":"","version":"2.0"}}},)"
          R"("OperatingSystem":{"version":"3.4.1-rc2+15","versionBuild":"15","versionConfig":"std",)"
          R"("versionMajor":"3","memory":{"totalKb":1024,"freeKb":512,"quorVaneCurrentKb":100,"quorVanePeakKb":0}}})";

    const test::Golden rows[] = {
        { "empty object", "{}", emptyText.c_str(), emptyJson.c_str() },
        { "null nested records read like absent ones",
            R"({"Hardware":null,"Application":null,"OperatingSystem":null})", emptyText.c_str(),
            emptyJson.c_str() },
        { "empty operating system keeps every key as null", R"({"OperatingSystem":{}})", osText.c_str(),
            osJson.c_str() },
        { "full answer in another key order", fullInput, fullText.c_str(), fullJson },
    };
    test::expectGoldens<dto::SystemInformation>(rows);
}

// One wrong value deep in the input has to fail the whole read instead of being replaced by a
// default. The expected message gives the path from the record type through keys, plug-in names
// and zero-based array positions, so a null in second place is reported at packages[1].
TEST(SystemInformationRecords, AnyFaultFailsTheWholeAnswer)
{
    // Defaults cover absent keys, not wrong types: verMajor may be missing, but 2.0 is refused
    // because it is a real number even though its value is whole. A plug-in is stricter, since its
    // loaded flag has to be present.
    const test::FailureRow rows[] = {
        { "plug-in without loaded",
            R"({"Application":{"Plugins":{"mods":{"compatVersion":"1","description":"","vendor":"","version":""}}}})",
            Failure::type,
            "SystemInformation.Application.Plugins.mods.loaded: expected a bool, found nothing" },
        { "integer field given 2.0", R"({"Application":{"featureFile":{"verMajor":2.0}}})", Failure::type,
            "SystemInformation.Application.featureFile.verMajor: expected an integer, found a real number" },
        { "null package", R"({"Application":{"featureFile":{"packages":["a",null]}}})", Failure::type,
            "SystemInformation.Application.featureFile.packages[1]: expected a text, found null" },
        { "numeric package", R"({"Application":{"featureFile":{"packages":[1]}}})", Failure::type,
            "SystemInformation.Application.featureFile.packages[0]: expected a text, found an integer" },
        { "text where an object belongs", R"({"Hardware":"rev"})", Failure::type,
            "SystemInformation.Hardware: expected an object, found a text" },
        { "number for a text", R"({"OperatingSystem":{"version":3}})", Failure::type,
            "SystemInformation.OperatingSystem.version: expected a text, found an integer" },
        { "memory figure as a real", R"({"OperatingSystem":{"memory":{"freeKb":1.5}}})", Failure::type,
            "SystemInformation.OperatingSystem.memory.freeKb: expected an integer, found a real number" },
    };
    test::expectFailures<dto::SystemInformation>(rows);
}

TEST(SystemInformationRecords, PluginOrderDoesNotMatterPackageOrderDoes)
{
    const auto read
        = [](const char* text) { return dto::fromJson<dto::SystemInformation>(dto::Json::parse(text)); };
    // Both plug-ins share one body, so the two inputs below differ in nothing but the order of the
    // names a and b.
    const char* plugin = R"({"compatVersion":"","description":"","loaded":true,"vendor":"","version":""})";
    const std::string ab
        = std::string(R"({"Application":{"Plugins":{"a":)") + plugin + R"(,"b":)" + plugin + "}}}";
    const std::string ba
        = std::string(R"({"Application":{"Plugins":{"b":)") + plugin + R"(,"a":)" + plugin + "}}}";
    // Equality and hash have to agree on ignoring plug-in order. If only equality did, two equal
    // records could hash differently and a hashed container would fail to find one by the other.
    EXPECT_EQ(read(ab.c_str()), read(ba.c_str()));
    EXPECT_EQ(qHash(read(ab.c_str())), qHash(read(ba.c_str())));

    // Packages form a list, so the same two names swapped make a different record.
    EXPECT_FALSE(read(R"({"Application":{"featureFile":{"packages":["x","y"]}}})")
        == read(R"({"Application":{"featureFile":{"packages":["y","x"]}}})"));
}

// An empty board revision doesn't settle the edition by itself. The first row has one and gives
// apex, yet an empty Hardware object, whose revision also defaults to the empty text, gives
// unknown. The first row differs by carrying a system board revision and a serial number.
TEST(SystemInformationRecords, FirmwareEditionFromTheBaseBoard)
{
    const struct
    {
        const char* input;
        domain::FirmwareEdition edition;
    } rows[] = {
        { R"({"Hardware":{"baseBoardRev":"","systemBoardRev":"SB2","serialNumber":"0815"}})",
            domain::FirmwareEdition::apex },
        { R"({"Hardware":{"baseBoardRev":"BB1","serialNumber":"0815"}})", domain::FirmwareEdition::wifi },
        { R"({})", domain::FirmwareEdition::unknown },
        { R"({"Hardware":null})", domain::FirmwareEdition::unknown },
        { R"({"Hardware":{}})", domain::FirmwareEdition::unknown },
    };
    for (const auto& row : rows) {
        const auto information = dto::fromJson<dto::SystemInformation>(dto::Json::parse(row.input));
        // These rows have no name, so the input is printed to show which one failed.
        EXPECT_EQ(dto::firmwareEditionOf(information), row.edition) << row.input;
    }
}

// Coordinates are required and sun times optional. An unset sun time prints as null in the text
// but its key is left out of the JSON, while an empty string counts as set and is written.
TEST(LocationRecord, CoordinatesAreRealsAndSunTimesOnlyWrittenWhenSet)
{
    // Integer input is accepted for a coordinate but stored as a real, so 50 comes back as 50.0.
    const test::Golden rows[] = {
        { "integer coordinates, no sun times", R"({"latitude":50,"longitude":7})",
            "Location(latitude: 50.0, longitude: 7.0, localSunRiseToday: null, localSunSetToday: null)",
            R"({"latitude":50.0,"longitude":7.0})" },
        { "both sun times, four keys in table order",
            R"({"localSunSetToday":"17:01","localSunRiseToday":"07:58","longitude":-0.1275,"latitude":51.507})",
            "Location(latitude: 51.507, longitude: -0.1275, localSunRiseToday: 07:58, localSunSetToday: "
            "17:01)",
            R"({"latitude":51.507,"longitude":-0.1275,"localSunRiseToday":"07:58","localSunSetToday":"17:01"})" },
        { "an empty sun time is a value", R"({"latitude":0,"longitude":0,"localSunRiseToday":""})",
            "Location(latitude: 0.0, longitude: 0.0, localSunRiseToday: , localSunSetToday: null)",
            R"({"latitude":0.0,"longitude":0.0,"localSunRiseToday":""})" },
    };
    test::expectGoldens<dto::Location>(rows);

    // A record made in code without sun times must drop both keys just like one read from JSON.
    const dto::Location madeInCode { .latitude = 48.1, .longitude = 11.5 };
    EXPECT_EQ(dto::toJson(madeInCode).dump(), R"({"latitude":48.1,"longitude":11.5})");

    // Quoted digits are not converted to a number. The message asks for a number rather than a
    // real because integers are accepted as well.
    const test::FailureRow failures[] = {
        { "latitude in quotes", R"({"latitude":"50.1","longitude":7})", Failure::type,
            "Location.latitude: expected a number, found a text" },
        { "longitude missing", R"({"latitude":50})", Failure::type,
            "Location.longitude: expected a number, found nothing" },
        { "sun time as a number", R"({"latitude":1,"longitude":2,"localSunSetToday":1700})", Failure::type,
            "Location.localSunSetToday: expected a text, found an integer" },
    };
    test::expectFailures<dto::Location>(failures);
}

} // namespace
