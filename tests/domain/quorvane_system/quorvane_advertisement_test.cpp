/*
 * Checks how an advertisement classifies its id, compares and prints. The withId() builder fixes
 * the other fields, so a test varies the id alone, and the id flags are derived from that text.
 * Equality is also tried with a difference outside the id.
 */
#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

// Leaves configStep out; the text form then shows it as ConfigStep.unknown.
QuorvaneAdvertisement withId(const QString& id)
{
    return QuorvaneAdvertisement({ .hostname = QStringLiteral("lab"),
        .id = id,
        .ip = QStringLiteral("10.0.0.2"),
        .mode = Mode::master,
        .product = QStringLiteral("Quorvane"),
        .serialNumber = QStringLiteral("SN1") });
}

TEST(QuorvaneAdvertisementTest, IdKindIsFoundAnywhereInTheId)
{
    // The patterns may sit inside longer text and ignore letter case. The second form takes colons
    // or dashes between its pairs and needs six of them: "00:1a:2b:3c:4d" has five, so both flags
    // stay false.
    const struct
    {
        const char* id;
        bool apex;
        bool wifi;
    } cases[] = {
        { "b6f2c0de-12ab-4cd3-9e8f-0123456789AB", true, false },
        { "controller-B6F2C0DE-12AB-4CD3-9E8F-0123456789ab-x", true, false },
        { "00:1A:2b:3C:4d:5E", false, true },
        { "id 00-1a-2b-3c-4d-5e", false, true },
        { "00:1a:2b:3c:4d", false, false },
        { "", false, false },
    };
    for (const auto& c : cases) {
        const QuorvaneAdvertisement advertisement = withId(QString::fromLatin1(c.id));
        // Streaming the id names the failing row, since the loop goes on after a failed
        // expectation.
        EXPECT_EQ(advertisement.isIDApex(), c.apex) << c.id;
        EXPECT_EQ(advertisement.isIDWifi(), c.wifi) << c.id;
    }
}

TEST(QuorvaneAdvertisementTest, EqualityCoversEveryField)
{
    const QuorvaneAdvertisement base = withId(QStringLiteral("x"));
    EXPECT_EQ(base, withId(QStringLiteral("x")));
    EXPECT_EQ(qHash(base), qHash(withId(QStringLiteral("x"))));
    EXPECT_NE(base, withId(QStringLiteral("y")));
    // Repeats the fields of base and adds only a configStep, so this field alone must make the two
    // unequal.
    EXPECT_NE(base,
        QuorvaneAdvertisement({ .configStep = ConfigStep::configFinished,
            .hostname = QStringLiteral("lab"),
            .id = QStringLiteral("x"),
            .ip = QStringLiteral("10.0.0.2"),
            .mode = Mode::master,
            .product = QStringLiteral("Quorvane"),
            .serialNumber = QStringLiteral("SN1") }));
}

TEST(QuorvaneAdvertisementTest, TextForm)
{
    EXPECT_EQ(withId(QStringLiteral("00:1a:2b:3c:4d:5e")).toString(),
        QStringLiteral(
            "QuorvaneAdvertisement(ip: 10.0.0.2, serialNumber: SN1, product: Quorvane, "
            "id: 00:1a:2b:3c:4d:5e, hostname: lab, mode: Mode.master, configStep: ConfigStep.unknown, "
            "isIDApex: false, isIDWifi: true)"));
}

} // namespace
} // namespace domain
