/*
 * Checks how names are trimmed, validated, stored, compared and ordered. Tables of labelled texts
 * feed the static validate functions of the plain, group and structure entity names, whose limits
 * and answers differ for the same input. Further tests build names with and without validation, to
 * show that both ways trim and that the validating way reports a bad text by exception. A last
 * table fixes the natural order given by compareTo, checking each pair in both directions.
 */
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/name_parameter/group_name.h"
#include "domain/light_management/name_parameter/name.h"
#include "domain/light_management/name_parameter/structure_entity_name.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

struct ValidityCase
{
    const char* label;
    QString text;
    NameValidity expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValidityCase. Without it a failing case would be reported as a dump of raw bytes instead of its
// label.
void PrintTo(const ValidityCase& c, std::ostream* os)
{
    *os << c.label;
}

// The count is in UTF-16 units, as a QChar holds exactly one. A character outside the basic plane
// takes two units and therefore has to be appended separately with fromUtf8.
QString repeated(QChar c, qsizetype count)
{
    return QString(count, c);
}

// The empty fixture only ties a TEST_P to its table. Name and GroupName share the case type but
// need separate fixtures, or each table would also run against the other validate function.
class NameValidateTest : public testing::TestWithParam<ValidityCase>
{
};

TEST_P(NameValidateTest, GivesExpectedValidity)
{
    EXPECT_EQ(Name::validate(GetParam().text), GetParam().expected);
}

// The limit of 32 applies after trimming and counts UTF-16 units. Two spaces, 32 letters and a
// newline make 35 units, trimmed to 32 and allowed. The emoji counts as two, so 30 + 2 = 32 passes
// and 31 + 2 = 33 is too long.
INSTANTIATE_TEST_SUITE_P(Cases, NameValidateTest,
    testing::Values(ValidityCase { "word", QStringLiteral("Kitchen"), NameValidity::allowed },
        ValidityCase { "32 characters", repeated(u'a', 32), NameValidity::allowed },
        ValidityCase { "33 characters", repeated(u'a', 33), NameValidity::tooLong },
        ValidityCase { "32 after trimming", QStringLiteral("  ") + repeated(u'a', 32) + QStringLiteral("\n"),
            NameValidity::allowed },
        ValidityCase { "three spaces", QStringLiteral("   "), NameValidity::empty },
        ValidityCase { "empty", QString(), NameValidity::empty },
        ValidityCase { "32 UTF-16 units with a surrogate pair", repeated(u'a', 30) + QString::fromUtf8("😀"),
            NameValidity::allowed },
        ValidityCase { "33 UTF-16 units with a surrogate pair", repeated(u'a', 31) + QString::fromUtf8("😀"),
            NameValidity::tooLong }));

class GroupNameValidateTest : public testing::TestWithParam<ValidityCase>
{
};

TEST_P(GroupNameValidateTest, GivesExpectedValidity)
{
    EXPECT_EQ(GroupName::validate(GetParam().text), GetParam().expected);
}

// Group names allow 40 units instead of 32 and only a limited set of characters. A blank text
// gives forbiddenCharacters here, not empty as for a plain name. A newline at the end is trimmed
// before the check, while one inside the text is rejected.
INSTANTIATE_TEST_SUITE_P(Cases, GroupNameValidateTest,
    testing::Values(ValidityCase { "empty", QString(), NameValidity::forbiddenCharacters },
        ValidityCase { "three spaces", QStringLiteral("   "), NameValidity::forbiddenCharacters },
        ValidityCase {
            "umlauts, digits, spaces, en dash", QStringLiteral("Büro 2 – Süd"), NameValidity::allowed },
        ValidityCase {
            "every allowed punctuation", QStringLiteral("a.b*c-d\\e…f–g—h ßÄÖÜ"), NameValidity::allowed },
        ValidityCase { "number sign", QStringLiteral("Room #1"), NameValidity::forbiddenCharacters },
        ValidityCase { "other non-ASCII letter", QStringLiteral("Café"), NameValidity::forbiddenCharacters },
        ValidityCase { "inner newline", QStringLiteral("Hall\nway"), NameValidity::forbiddenCharacters },
        ValidityCase { "trailing newline is trimmed", QStringLiteral("Hallway\n"), NameValidity::allowed },
        ValidityCase { "40 characters", repeated(u'a', 40), NameValidity::allowed },
        ValidityCase { "41 characters", repeated(u'a', 41), NameValidity::tooLong }));

struct StructureCase
{
    const char* label;
    QString text;
    // Compared with the trimmed text and with regard to letter case: "  Main  " collides with
    // "Main", but "main" does not.
    QSet<QString> existingNames;
    NameValidity expected;
};

void PrintTo(const StructureCase& c, std::ostream* os)
{
    *os << c.label;
}

class StructureEntityNameValidateTest : public testing::TestWithParam<StructureCase>
{
};

TEST_P(StructureEntityNameValidateTest, GivesExpectedValidity)
{
    EXPECT_EQ(StructureEntityName::validate(GetParam().text, GetParam().existingNames), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StructureEntityNameValidateTest,
    testing::Values(StructureCase { "taken after trimming", QStringLiteral("  Main  "),
                        { QStringLiteral("Main") }, NameValidity::nameAlreadyExists },
        StructureCase { "taken in other letter case", QStringLiteral("main"), { QStringLiteral("Main") },
            NameValidity::allowed },
        StructureCase { "no names passed", QStringLiteral("Main"), {}, NameValidity::allowed },
        StructureCase { "40 characters", repeated(u'x', 40), {}, NameValidity::allowed },
        StructureCase { "41 characters", repeated(u'x', 41), {}, NameValidity::tooLong },
        StructureCase { "blank", QStringLiteral(" \t"), {}, NameValidity::empty }));

TEST(NameTest, StoresTrimmedText)
{
    EXPECT_EQ(Name::withoutValidation(QStringLiteral("  Lobby ")).text(), QStringLiteral("Lobby"));
    // QString equality treats a null and an empty string alike, so this does not fix which of the
    // two is stored.
    EXPECT_EQ(Name::withoutValidation().text(), QString());
    EXPECT_FALSE(Name::withoutValidation(QStringLiteral("   ")).isNotEmpty());
    EXPECT_EQ(GroupName::withValidation(QStringLiteral(" Flur ")).text(), QStringLiteral("Flur"));
}

TEST(NameTest, ValidatingConstructorsThrowNameValidation)
{
    // Yields true only for a DomainErrorException carrying nameValidation. No exception, or
    // another domain error, gives false; an exception of a different type leaves the lambda and
    // fails the test.
    const auto throwsNameValidation = [](auto&& construct) {
        try {
            construct();
        } catch (const DomainErrorException& e) {
            return e.error() == DomainError::nameValidation;
        }
        return false;
    };
    EXPECT_TRUE(throwsNameValidation([] { Name::withValidation(QString(33, u'a')); }));
    EXPECT_TRUE(throwsNameValidation([] { Name::withValidation(QStringLiteral("  ")); }));
    EXPECT_TRUE(throwsNameValidation([] { GroupName::withValidation(QStringLiteral("a#b")); }));
    EXPECT_TRUE(throwsNameValidation([] { GroupName::withValidation(QString(41, u'a')); }));
}

TEST(NameTest, GroupNameNeverEqualsPlainNameEvenAfterCopyingIntoOne)
{
    const Name plain = Name::withoutValidation(QStringLiteral("Hall"));
    // The copy is a plain Name object, so the difference to a group name cannot come from its
    // dynamic type. It has to be part of the data that is copied along.
    const Name copiedGroupName = GroupName::withoutValidation(QStringLiteral("Hall"));
    EXPECT_NE(plain, copiedGroupName);
    EXPECT_EQ(copiedGroupName, GroupName::withoutValidation(QStringLiteral(" Hall")));
}

struct OrderCase
{
    const char* label;
    QString a;
    QString b;
    int expectedSign;
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.label;
}

class NameOrderTest : public testing::TestWithParam<OrderCase>
{
};

TEST_P(NameOrderTest, ComparesNaturallyIgnoringCase)
{
    // Reduces any int to -1, 0 or 1, so compareTo is free to return any magnitude: 5 becomes 1 - 0
    // = 1.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    const Name a = Name::withoutValidation(GetParam().a);
    const Name b = Name::withoutValidation(GetParam().b);
    EXPECT_EQ(sign(a.compareTo(b)), GetParam().expectedSign);
    // Swapping the operands must flip the sign, which a sort relies on. For equal rank the
    // expected value stays 0.
    EXPECT_EQ(sign(b.compareTo(a)), -GetParam().expectedSign);
}

// Digit runs compare by value: 2 comes before 10 although the character 2 is greater than 1, and
// 007 ranks with 7. The run of 30 digits would overflow a 64-bit integer, so it cannot be compared
// by converting it to one.
INSTANTIATE_TEST_SUITE_P(Cases, NameOrderTest,
    testing::Values(OrderCase { "2 before 10", QStringLiteral("Room 2"), QStringLiteral("Room 10"), -1 },
        OrderCase { "letter case ignored", QStringLiteral("room b"), QStringLiteral("Room B"), 0 },
        OrderCase {
            "leading zeros compare by value", QStringLiteral("Room 007"), QStringLiteral("Room 7"), 0 },
        OrderCase { "digit run longer than any integer",
            QStringLiteral("Lamp 123456789012345678901234567890"), QStringLiteral("Lamp 99"), 1 },
        OrderCase { "prefix first", QStringLiteral("Room"), QStringLiteral("Room 1"), -1 },
        OrderCase { "digits against letters by code unit", QStringLiteral("1a"), QStringLiteral("a1"), -1 },
        OrderCase { "later digit run decides", QStringLiteral("F2 R9"), QStringLiteral("F2 R10"), -1 }));

} // namespace
} // namespace domain
