/*
 * Pins how firmware versions are ordered, printed and matched against the mandatory minimum.
 * Versions are compared by major, minor, patch, rc and then build, while edition and build kind
 * stay out of it. Each ordering case is checked in both directions with equality, the comparisons
 * and the hash, so the operators cannot drift apart. Because equality ignores the edition, tests
 * that care about it have to read it separately.
 */
#include "domain/quorvane_system/firmware_update/firmware.h"
#include "domain/quorvane_system/firmware_update/firmware_version.h"
#include "domain/quorvane_system/firmware_update/mandatory_firmware.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

// The build is optional because a missing build and build 0 are different things for the
// comparison.
FirmwareVersion version(int major, int minor, int patch, int rc, std::optional<int> build,
    FirmwareEdition edition = FirmwareEdition::wifi, const char* kind = "std")
{
    return FirmwareVersion({ .edition = edition,
        .major = major,
        .minor = minor,
        .patch = patch,
        .rc = rc,
        .build = build,
        .buildKind = QString::fromLatin1(kind) });
}

// Both newer flags are spelled out, since two versions can be unequal without either being newer.
struct OrderCase
{
    const char* label;
    FirmwareVersion a;
    FirmwareVersion b;
    bool equal;
    bool aNewer;
    bool bNewer;
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.label;
}

class FirmwareVersionOrderTest : public testing::TestWithParam<OrderCase>
{
};

TEST_P(FirmwareVersionOrderTest, ComparesAsExpected)
{
    const OrderCase& c = GetParam();
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.a.isNewerThan(c.b), c.aNewer);
    EXPECT_EQ(c.b.isNewerThan(c.a), c.bNewer);
    // "At least" means equal or newer, not merely "the other is not newer". For a missing build
    // against build 0 all three flags are false, so both this and atLeast() must be false as well.
    EXPECT_EQ(c.a >= c.b, c.equal || c.aNewer);
    EXPECT_EQ(c.b.atLeast(c.a), c.equal || c.bNewer);
    if (c.equal) {
        // Equal versions need equal hashes to work as keys in Qt's hash containers. The row with
        // differing edition and build kind shows that neither may enter the hash.
        EXPECT_EQ(qHash(c.a), qHash(c.b));
    }
}

// A higher field decides before lower ones are looked at: 1.15.1-rc6 build 999 is older than rc7
// build 0. The rc is compared as a number, so 10 is newer than 9, where text order would say the
// opposite.
INSTANTIATE_TEST_SUITE_P(Cases, FirmwareVersionOrderTest,
    testing::Values(
        OrderCase { "higher build", version(1, 15, 1, 7, 3), version(1, 15, 1, 7, 2), false, true, false },
        OrderCase { "patch beats rc", version(1, 15, 2, 0, 0), version(1, 15, 1, 9, 0), false, true, false },
        OrderCase { "minor beats patch and rc", version(1, 16, 0, 1, 0), version(1, 15, 9, 9, 0), false, true,
            false },
        OrderCase { "major beats everything", version(2, 0, 0, 0, 0), version(1, 99, 99, 99, 99), false, true,
            false },
        OrderCase {
            "rc compares by value", version(1, 15, 1, 10, 0), version(1, 15, 1, 9, 0), false, true, false },
        OrderCase { "build does not outweigh rc", version(1, 15, 1, 6, 999), version(1, 15, 1, 7, 0), false,
            false, true },
        OrderCase { "edition and build kind take no part",
            version(1, 2, 3, 4, 5, FirmwareEdition::wifi, "dev"),
            version(1, 2, 3, 4, 5, FirmwareEdition::apex, "std"), true, false, false },
        OrderCase { "missing build against build 0", version(1, 2, 3, 4, std::nullopt),
            version(1, 2, 3, 4, 0), false, false, false },
        OrderCase { "both without build", version(1, 2, 3, 4, std::nullopt),
            version(1, 2, 3, 4, std::nullopt), true, false, false },
        OrderCase { "invalid against a real version", FirmwareVersion::invalid(), version(0, 0, 0, 1, 0),
            false, false, true }));

TEST(FirmwareVersionTest, TextFormIsNumbersAndRcOnly)
{
    // The text drops build, build kind and edition, so distinct versions can print alike and the
    // text cannot stand in for the version.
    const struct
    {
        FirmwareVersion version;
        const char* text;
    } cases[] = {
        { version(1, 15, 1, 7, 1187, FirmwareEdition::apex, "dev"), "1.15.1-rc7" },
        { version(3, 1, 2, 4, std::nullopt), "3.1.2-rc4" },
        { version(10, 0, 12, 0, 0), "10.0.12-rc0" },
        { FirmwareVersion::invalid(), "0.0.0-rc0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.version.toString(), QString::fromLatin1(c.text));
}

TEST(FirmwareVersionTest, InvalidVersionIsUnknownWithoutBuild)
{
    const FirmwareVersion invalid = FirmwareVersion::invalid();
    // Edition and build kind are read one by one here because == would not notice a difference in
    // them.
    EXPECT_EQ(invalid.edition(), FirmwareEdition::unknown);
    EXPECT_EQ(invalid.build(), std::nullopt);
    EXPECT_EQ(invalid.buildKind(), QStringLiteral("invalid"));
    EXPECT_EQ(Firmware::absent(), Firmware(invalid, 0, QString()));
}

TEST(MandatoryFirmwareTest, BothLinesNeed1151Rc7Build0AndUnknownHasNone)
{
    // Built with the wifi edition but also used for the apex check below, which works only because
    // equality ignores the edition. These checks therefore do not show which edition the returned
    // version carries.
    const FirmwareVersion mandatory = version(1, 15, 1, 7, 0);
    EXPECT_EQ(MandatoryFirmware::versionFor(FirmwareEdition::wifi), mandatory);
    EXPECT_EQ(MandatoryFirmware::versionFor(FirmwareEdition::apex), mandatory);
    // An unknown edition yields no value rather than some default minimum, so callers have to
    // handle the empty optional.
    EXPECT_EQ(MandatoryFirmware::versionFor(FirmwareEdition::unknown), std::nullopt);
}

TEST(FirmwareTest, TextFormAndEquality)
{
    const Firmware firmware(version(1, 15, 1, 7, 0), 2048, QStringLiteral("/fw/update.json"));
    EXPECT_EQ(firmware.toString(), QStringLiteral("1.15.1-rc7 size=2048 jsonFileUri:/fw/update.json"));
    // Only the size differs, by one, which shows that equality covers more than the version.
    EXPECT_NE(firmware, Firmware(version(1, 15, 1, 7, 0), 2049, QStringLiteral("/fw/update.json")));
}

} // namespace
} // namespace domain
