#include "domain/light_management/domain_error/domain_error_exception.h"
#include "infrastructure/firmware_update/firmware_version_parser.h"
#include "infrastructure/rest_api/dto/record/json_decoding.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

using domain::FirmwareEdition;
using domain::FirmwareVersion;
using infra::FirmwareVersionParser;

namespace {

struct TextCase
{
    const char* text;
    int major, minor, patch, rc;
    std::optional<int> build;
    const char* kind;
};

// Every field the parser fills, edition included (equality leaves edition and kind out).
void expectFields(const FirmwareVersion& version, FirmwareEdition edition, const TextCase& expected)
{
    EXPECT_EQ(version.edition(), edition);
    EXPECT_EQ(version.major(), expected.major);
    EXPECT_EQ(version.minor(), expected.minor);
    EXPECT_EQ(version.patch(), expected.patch);
    EXPECT_EQ(version.rc(), expected.rc);
    EXPECT_EQ(version.build(), expected.build);
    EXPECT_EQ(version.buildKind(), QString::fromLatin1(expected.kind));
}

TEST(FirmwareVersionParser, readsVersionTexts)
{
    const TextCase cases[] = {
        { "3.1.2-rc4_1187", 3, 1, 2, 4, 1187, "std" },
        { "3.1.2-rc4", 3, 1, 2, 4, 0, "std" },
        { "build 3.1.2-rc4_1187-dev", 3, 1, 2, 4, 1187, "dev" },
        { "v1.15.1-rc7 and 9.9.9-rc9", 1, 15, 1, 7, 0, "std" },
        // Without a release-candidate part the version still counts, as release candidate 0.
        { "2.0.3", 2, 0, 3, 0, 0, "std" },
        { "2.0.3-RC4", 2, 0, 3, 0, 0, "std" },
        { "10.20.30-rc40_", 10, 20, 30, 40, 0, "std" },
        { "1.2.3-rc1 Dev", 1, 2, 3, 1, 0, "std" },
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto version
            = FirmwareVersionParser::fromFirmwareStrings(FirmwareEdition::wifi, QString::fromLatin1(c.text));
        expectFields(version, FirmwareEdition::wifi, c);
    }
}

TEST(FirmwareVersionParser, textWithoutVersionGivesTheInvalidVersionWhateverTheEdition)
{
    const char* texts[] = { "V2", "", "1.2", "1.2.x-rc1", "99999999999.1.2-rc3" };
    for (const char* text : texts) {
        for (const FirmwareEdition edition : { FirmwareEdition::wifi, FirmwareEdition::apex }) {
            SCOPED_TRACE(text);
            const auto version
                = FirmwareVersionParser::fromFirmwareStrings(edition, QString::fromLatin1(text));
            expectFields(version, FirmwareEdition::unknown, { text, 0, 0, 0, 0, std::nullopt, "invalid" });
        }
    }
}

TEST(FirmwareVersionParser, logsTheParsedVersionInItsSection)
{
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("firmware update"), true);
    test::LogCapture log;
    FirmwareVersionParser::fromFirmwareStrings(FirmwareEdition::apex, QStringLiteral("x 3.1.2-rc4_1187"));
    FirmwareVersionParser::fromSystemInformation(dto::fromJson<dto::SystemInformation>(
        dto::decodeJson(R"({"OperatingSystem": {"version": "1.2.3-rc5"}})")));
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("firmware update"), false);
    EXPECT_EQ(log.lines,
        QStringList({ QStringLiteral("Parsed firmware version: 3.1.2-rc4"),
            QStringLiteral("Extracted firmware version: 1.2.3-rc5") }));
}

struct SystemCase
{
    const char* json;
    FirmwareEdition edition;
};

TEST(FirmwareVersionParser, takesTheControllersVersionAndEditionFromItsSystemInformation)
{
    const SystemCase cases[] = {
        { R"({"Hardware": {"baseBoardRev": "B3", "serialNumber": "x"}, "OperatingSystem": {"version": "3.1.2-rc4_1187"}})",
            FirmwareEdition::wifi },
        { R"({"Hardware": {"baseBoardRev": "", "serialNumber": "x"}, "OperatingSystem": {"version": "3.1.2-rc4_1187"}})",
            FirmwareEdition::apex },
        // No hardware data at all names no firmware line (the answer may be cut short).
        { R"({"OperatingSystem": {"version": "3.1.2-rc4_1187"}})", FirmwareEdition::unknown },
    };
    for (const SystemCase& c : cases) {
        SCOPED_TRACE(c.json);
        const auto version = FirmwareVersionParser::fromSystemInformation(
            dto::fromJson<dto::SystemInformation>(dto::decodeJson(c.json)));
        expectFields(version, c.edition, { c.json, 3, 1, 2, 4, 1187, "std" });
    }
}

TEST(FirmwareVersionParser, systemInformationWithoutVersionIsRefused)
{
    const char* answers[] = { R"({"Hardware": {"baseBoardRev": "B3"}})", R"({"OperatingSystem": {}})",
        R"({"OperatingSystem": {"version": null}})" };
    for (const char* json : answers) {
        SCOPED_TRACE(json);
        const auto information = dto::fromJson<dto::SystemInformation>(dto::decodeJson(json));
        try {
            FirmwareVersionParser::fromSystemInformation(information);
            ADD_FAILURE() << "no failure";
        } catch (const domain::DomainErrorException& error) {
            EXPECT_EQ(error.error(), domain::DomainError::wrongObjectType);
        }
    }
}

} // namespace
