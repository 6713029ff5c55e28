/*
 * Pins the values a Quorvane derives from its stored data: the displayed hostname, the type and
 * variant flags, and whether the address is that of its own access point. The tests build objects
 * through one helper that fixes the credentials and varies only the inputs under test. Copying is
 * covered as well, because a copy turns a derived hostname into a stored one. The last test fixes
 * the URL form that addresses produce.
 */
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/text/text_of.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

QuorvaneAdvertisement advertisement(const QString& hostname)
{
    // The fixed serial number is what the hostname cases expect whenever the name falls through to
    // it.
    return QuorvaneAdvertisement({ .hostname = hostname, .serialNumber = QStringLiteral("SN-42") });
}

// Optional arguments are taken by value and moved on, so a test table can pass its entries
// repeatedly without losing them.
Quorvane controller(std::optional<QString> stored, std::optional<QuorvaneAdvertisement> advertised,
    foundation::OrderedSet<QuorvaneFeature> features = {}, const QString& ip = QStringLiteral("10.0.0.2"))
{
    return Quorvane({ .address = QuorvaneAddress(IP(ip)),
        .username = Username(QStringLiteral("admin")),
        .password = Password(QStringLiteral("secret")),
        .advertisement = std::move(advertised),
        .features = std::move(features),
        .hostname = std::move(stored) });
}

TEST(QuorvaneTest, HostnameFallsBackFromStoredToAdvertisedToSerialNumber)
{
    struct Case
    {
        const char* label;
        std::optional<QString> stored;
        std::optional<QuorvaneAdvertisement> advertised;
        const char* expected;
    };
    // The first non-empty name of stored and advertised is chosen, and then the factory name
    // "quorvane" is swapped for the serial number. So a stored "quorvane" gives "SN-42" even
    // though "adv" is advertised. Without an advertisement there is no serial number to use, and
    // the factory name itself remains.
    const Case cases[] = {
        { "stored wins", QStringLiteral("lab"), advertisement(QStringLiteral("adv")), "lab" },
        { "advertised when nothing stored", std::nullopt, advertisement(QStringLiteral("adv")), "adv" },
        { "empty stored counts as absent", QString(), advertisement(QStringLiteral("adv")), "adv" },
        { "factory name gives the serial number", std::nullopt, advertisement(QStringLiteral("quorvane")),
            "SN-42" },
        { "stored factory name gives the serial number", QStringLiteral("quorvane"),
            advertisement(QStringLiteral("adv")), "SN-42" },
        { "empty advertised name gives the serial number", std::nullopt, advertisement(QString()), "SN-42" },
        { "no advertisement gives the factory name", std::nullopt, std::nullopt, "quorvane" },
        { "empty stored without advertisement", QString(), std::nullopt, "quorvane" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(controller(c.stored, c.advertised).hostname(), QString::fromLatin1(c.expected)) << c.label;
}

TEST(QuorvaneTest, TypeAndVariantsFollowTheFeatures)
{
    using F = QuorvaneFeature;
    struct Case
    {
        foundation::OrderedSet<QuorvaneFeature> features;
        QuorvaneFeature type;
        bool wifi;
        bool wifiDr;
        bool lanDr;
    };
    // The type is picked by precedence: apex over ethernet over wifi, with wifi also the default
    // for an empty set. The flags do not simply mirror the type: wifi plus ethernet has type
    // ethernet yet counts as isWifi and isWifiDr, ethernet alone is isLanDr, and apex switches all
    // three flags off even with both other features present.
    const Case cases[] = {
        { { F::apex, F::wifi, F::ethernet }, F::apex, false, false, false },
        { { F::wifi, F::ethernet }, F::ethernet, true, true, false },
        { { F::ethernet }, F::ethernet, false, false, true },
        { { F::wifi }, F::wifi, true, false, false },
        { {}, F::wifi, false, false, false },
    };
    for (const Case& c : cases) {
        const Quorvane q = controller(std::nullopt, std::nullopt, c.features);
        const QString label = foundation::textOf(c.features);
        EXPECT_EQ(q.quorvaneType(), c.type) << label;
        EXPECT_EQ(q.isWifi(), c.wifi) << label;
        EXPECT_EQ(q.isWifiDr(), c.wifiDr) << label;
        EXPECT_EQ(q.isLanDr(), c.lanDr) << label;
    }
}

TEST(QuorvaneTest, OwnAccessPointComparesTheCanonicalAddress)
{
    const foundation::OrderedSet<QuorvaneFeature> wifi { QuorvaneFeature::wifi };
    EXPECT_TRUE(controller(std::nullopt, std::nullopt, wifi, QStringLiteral("192.168.193.001"))
                    .isConnectedToOwnAccessPoint());
    EXPECT_FALSE(controller(std::nullopt, std::nullopt, wifi, QStringLiteral("192.168.193.2"))
                     .isConnectedToOwnAccessPoint());
    // The right address alone is not enough: without the wifi feature the same IP is not taken for
    // the own access point.
    EXPECT_FALSE(controller(std::nullopt, std::nullopt, {}, QStringLiteral("192.168.193.1"))
                     .isConnectedToOwnAccessPoint());
    EXPECT_TRUE(controller(std::nullopt, std::nullopt, {}, QStringLiteral("10.0.0.2"))
                    .isConnectedToExternalAccessPoint());
}

TEST(QuorvaneTest, CopyWithStoresTheDerivedHostnameWhenNoneIsGiven)
{
    const Quorvane original = controller(std::nullopt, advertisement(QStringLiteral("adv")));

    // The original has no stored hostname, only the advertised "adv". The copy stores that result,
    // so from then on it wins over whatever an advertisement says.
    const Quorvane newPassword = original.copyWith({ .password = Password(QStringLiteral("changed")) });
    EXPECT_EQ(newPassword.storedHostname(), QStringLiteral("adv"));
    EXPECT_EQ(newPassword.password(), Password(QStringLiteral("changed")));

    const Quorvane renamed = original.copyWith({ .hostname = QStringLiteral("hall") });
    // A hostname given explicitly takes the place of the derived one, while the fields left out of
    // the call carry over unchanged.
    EXPECT_EQ(renamed.hostname(), QStringLiteral("hall"));
    EXPECT_EQ(renamed.password(), original.password());
    EXPECT_EQ(renamed.advertisement(), original.advertisement());
}

TEST(QuorvaneAddressTest, UrlEndsWithASlashAfterThePort)
{
    EXPECT_EQ(
        QuorvaneAddress(IP(QStringLiteral("10.0.0.2"))).toUrl(), QStringLiteral("https://10.0.0.2:8443/"));
    // The port is text, not a number, and is present although the address was built from an IP
    // alone.
    EXPECT_EQ(QuorvaneAddress(IP(QStringLiteral("10.0.0.2"))).port(), QStringLiteral("8443"));
}

} // namespace
} // namespace domain
