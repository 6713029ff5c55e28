/*
 * Runs a table of raw plan names through cleanName and compares the results, including blanks,
 * control characters and names around the limit of 40 units.
 */
#include "application/light_management/building_structure/import/imported_building.h"

#include <gtest/gtest.h>

using app::ImportedBuilding;

TEST(ImportedBuilding, NamesFromAPlanAreCleaned)
{
    // This character takes two UTF-16 units, so 39 x and face make 41 units and lose the pair,
    // while 38 x and face make exactly 40 and keep it.
    const QString face = QString::fromUtf16(u"\U0001F600");
    const struct
    {
        QString read;
        QString stored;
    } cases[] = {
        { QStringLiteral("  Depot\t"), QStringLiteral("Depot") },
        { QStringLiteral("Hall\n3\u0085b\u0007"), QStringLiteral("Hall 3 b") },
        { QString(60, u'x'), QString(40, u'x') },
        { QString(41, u'x') + QStringLiteral("  "), QString(40, u'x') },
        { QString(39, u'x') + face, QString(39, u'x') }, // a pair across the limit goes whole
        { QString(38, u'x') + face + u'y', QString(38, u'x') + face },
        { QString(39, u' ') + QStringLiteral("yz"), QStringLiteral("yz") }, // trimmed before it is cut
        { QString(), QString() },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImportedBuilding::cleanName(c.read), c.stored) << c.read;
        EXPECT_LE(ImportedBuilding::cleanName(c.read).size(), 40);
    }
}
