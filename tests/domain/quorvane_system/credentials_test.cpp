/*
 * Pins the rules for login input at three levels. First the static checks are run over tables of
 * text and expected reason, then the validating constructors, which throw an InputError carrying
 * that reason in the slot of their own field, and finally the form-level validation that judges
 * address, username and password side by side. The boundary cases sit directly on both sides of
 * each limit, so a shift by one shows up. The text an accepted value keeps is checked too, since
 * only the IP is rewritten.
 */
#include "domain/quorvane_system/quorvane_connection/credentials/credentials_validation.h"
#include "domain/quorvane_system/quorvane_connection/credentials/hostname.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/quorvane_connection/credentials/ip.h"
#include "domain/quorvane_system/quorvane_connection/credentials/password.h"
#include "domain/quorvane_system/quorvane_connection/credentials/username.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_address.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

using Check = InputErrorReason (*)(const QString&);

// One row of the rule tables. The check is a plain function pointer, which lets four different
// validators share a single parameterized test.
struct RuleCase
{
    const char* label;
    Check check;
    QString text;
    InputErrorReason expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RuleCase. Without it a failing case would not be reported by its label.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.label;
}

QString letters(qsizetype count, QChar letter = u'a')
{
    return QString(count, letter);
}

// Needs a length of at least 2, as the count of hyphens would otherwise be negative. For 63 it
// gives "a", 61 hyphens and "b", which also shows that inner hyphens are allowed in a row.
QString hostLabel(qsizetype length)
{
    return QStringLiteral("a") + QString(length - 2, u'-') + QStringLiteral("b");
}

constexpr Check username = &Username::isValid;
constexpr Check password = &Password::isValid;
constexpr Check ip = &IP::isIPValid;
constexpr Check hostname = &Hostname::isHostnameValid;

class LoginRuleTest : public testing::TestWithParam<RuleCase>
{
};

TEST_P(LoginRuleTest, GivesExpectedReason)
{
    EXPECT_EQ(GetParam().check(GetParam().text), GetParam().expected);
}

// Allowed are 1 to 15 lower-case ASCII letters. Length is judged before content, so 16 capitals
// report tooLong rather than invalid. The trailing newline case guards against a pattern whose end
// anchor also matches just before a final newline.
INSTANTIATE_TEST_SUITE_P(Username, LoginRuleTest,
    testing::Values(
        RuleCase { "user: lower-case word", username, QStringLiteral("admin"), InputErrorReason::none },
        RuleCase { "user: 15 letters", username, letters(15), InputErrorReason::none },
        RuleCase { "user: 16 letters", username, letters(16), InputErrorReason::tooLong },
        RuleCase { "user: 16 with upper case is too long first", username, letters(16, u'A'),
            InputErrorReason::tooLong },
        RuleCase { "user: empty", username, QString(), InputErrorReason::empty },
        RuleCase { "user: digit", username, QStringLiteral("admin1"), InputErrorReason::invalid },
        RuleCase { "user: upper case", username, QStringLiteral("Admin"), InputErrorReason::invalid },
        RuleCase { "user: leading space", username, QStringLiteral(" admin"), InputErrorReason::invalid },
        RuleCase { "user: trailing newline", username, QStringLiteral("admin\n"), InputErrorReason::invalid },
        RuleCase { "user: non-ASCII letter", username, QStringLiteral("jörg"), InputErrorReason::invalid }));

// Allowed are 4 to 40 UTF-16 units of whatever content. The emoji takes two units, so 38 letters
// plus one emoji make 40 and pass, while 39 plus one make 41 and fail although a reader would
// count 40 characters. Empty text has its own reason and is not reported as tooShort.
INSTANTIATE_TEST_SUITE_P(Password, LoginRuleTest,
    testing::Values(RuleCase { "password: 3", password, QStringLiteral("abc"), InputErrorReason::tooShort },
        RuleCase { "password: 4", password, QStringLiteral("abcd"), InputErrorReason::none },
        RuleCase { "password: 40", password, letters(40), InputErrorReason::none },
        RuleCase { "password: 41", password, letters(41), InputErrorReason::tooLong },
        RuleCase { "password: 40 units with surrogate pairs", password, letters(38) + QString::fromUtf8("😀"),
            InputErrorReason::none },
        RuleCase { "password: 41 units with surrogate pairs", password, letters(39) + QString::fromUtf8("😀"),
            InputErrorReason::tooLong },
        RuleCase { "password: any characters", password, QStringLiteral(" ä\n#"), InputErrorReason::none },
        RuleCase { "password: empty", password, QString(), InputErrorReason::empty }));

// Four parts of one to three ASCII digits, each at most 255. Leading zeros are accepted within
// three digits, so "010" passes but "0001" does not, although its value is 1. The Arabic digit
// would slip through a check that accepts Unicode digits.
INSTANTIATE_TEST_SUITE_P(IP, LoginRuleTest,
    testing::Values(RuleCase { "ip: zeros", ip, QStringLiteral("0.0.0.0"), InputErrorReason::none },
        RuleCase { "ip: maximum", ip, QStringLiteral("255.255.255.255"), InputErrorReason::none },
        RuleCase { "ip: leading zeros", ip, QStringLiteral("010.001.000.1"), InputErrorReason::none },
        RuleCase { "ip: 256", ip, QStringLiteral("256.1.1.1"), InputErrorReason::invalid },
        RuleCase { "ip: three parts", ip, QStringLiteral("1.1.1"), InputErrorReason::invalid },
        RuleCase { "ip: five parts", ip, QStringLiteral("1.1.1.1.1"), InputErrorReason::invalid },
        RuleCase { "ip: trailing space", ip, QStringLiteral("1.1.1.1 "), InputErrorReason::invalid },
        RuleCase { "ip: trailing newline", ip, QStringLiteral("1.1.1.1\n"), InputErrorReason::invalid },
        RuleCase { "ip: four digits", ip, QStringLiteral("0001.1.1.1"), InputErrorReason::invalid },
        RuleCase { "ip: non-ASCII digit", ip, QStringLiteral("1.1.1.١"), InputErrorReason::invalid },
        RuleCase { "ip: empty", ip, QString(), InputErrorReason::empty }));

// Labels hold up to 63 characters and may not begin or end with a hyphen. The total limit is 255:
// four labels of 63 with three dots are 252 + 3 = 255, and adding a final dot makes 256. The final
// dot is therefore legal in itself but counts towards the length.
INSTANTIATE_TEST_SUITE_P(Hostname, LoginRuleTest,
    testing::Values(
        RuleCase { "host: single label", hostname, QStringLiteral("quorvane"), InputErrorReason::none },
        RuleCase { "host: final dot", hostname, QStringLiteral("lab.example."), InputErrorReason::none },
        RuleCase { "host: 63-character label", hostname, hostLabel(63), InputErrorReason::none },
        RuleCase { "host: 64-character label", hostname, hostLabel(64), InputErrorReason::invalid },
        RuleCase { "host: leading hyphen", hostname, QStringLiteral("-lab"), InputErrorReason::invalid },
        RuleCase { "host: trailing hyphen", hostname, QStringLiteral("lab-.x"), InputErrorReason::invalid },
        RuleCase { "host: two dots", hostname, QStringLiteral("lab..x"), InputErrorReason::invalid },
        RuleCase { "host: underscore", hostname, QStringLiteral("lab_1"), InputErrorReason::invalid },
        RuleCase { "host: trailing newline", hostname, QStringLiteral("lab\n"), InputErrorReason::invalid },
        RuleCase { "host: non-ASCII letter", hostname, QStringLiteral("büro"), InputErrorReason::invalid },
        RuleCase { "host: 255 characters", hostname, (hostLabel(63) + u'.').repeated(3) + hostLabel(63),
            InputErrorReason::none },
        RuleCase {
            "host: 256 characters", hostname, (hostLabel(63) + u'.').repeated(4), InputErrorReason::invalid },
        RuleCase { "host: empty", hostname, QString(), InputErrorReason::empty }));

TEST(LoginValueTest, ValidatingConstructorFillsOnlyItsOwnSlot)
{
    // Runs the construction and returns the four reasons of the error it throws. If nothing is
    // thrown, the test is marked as failed and empty reasons are returned; an exception of another
    // type passes through to the test framework.
    const auto errorOf = [](auto&& construct) -> InputError::Reasons {
        try {
            construct();
        } catch (const InputError& e) {
            // Filled by position, so this order has to match the members of Reasons. Comparing the
            // whole struct is what proves that the other three slots stay unset.
            return { e.ipError(), e.hostnameError(), e.usernameError(), e.passwordError() };
        }
        ADD_FAILURE() << "no InputError";
        return {};
    };
    EXPECT_EQ(errorOf([] { (void)IP(QStringLiteral("1.2.3")); }),
        InputError::Reasons { .ipError = InputErrorReason::invalid });
    EXPECT_EQ(errorOf([] { (void)Hostname(QString {}); }),
        InputError::Reasons { .hostnameError = InputErrorReason::empty });
    EXPECT_EQ(errorOf([] { (void)Username(QStringLiteral("Admin")); }),
        InputError::Reasons { .usernameError = InputErrorReason::invalid });
    EXPECT_EQ(errorOf([] { (void)Password(QStringLiteral("abc")); }),
        InputError::Reasons { .passwordError = InputErrorReason::tooShort });
}

TEST(LoginValueTest, ValidIpIsKeptInCanonicalDecimalForm)
{
    // Each part is reduced to its decimal value: "010" becomes 10, not the octal 8, and "000"
    // becomes 0.
    EXPECT_EQ(IP(QStringLiteral("010.001.000.1")).text(), QStringLiteral("10.1.0.1"));
    // Equality works on the canonical form, so two spellings of one address compare equal.
    EXPECT_EQ(IP(QStringLiteral("010.001.000.1")), IP(QStringLiteral("10.1.0.1")));
    EXPECT_EQ(IP(QStringLiteral("0.0.0.0")).text(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(QuorvaneAddress(IP(QStringLiteral("192.168.001.010"))).toUrl(),
        QStringLiteral("https://192.168.1.10:8443/"));
    // The unvalidated placeholder has empty text, which a constructor call with validation would
    // refuse.
    EXPECT_EQ(IP::withoutValidation().text(), QString());
}

TEST(LoginValueTest, OtherValuesKeepTheTextAsTyped)
{
    // Spaces and the newline are part of the password and must not be trimmed away.
    EXPECT_EQ(Password(QStringLiteral(" pw \n")).text(), QStringLiteral(" pw \n"));
    EXPECT_EQ(Hostname(QStringLiteral("Lab.")).text(), QStringLiteral("Lab."));
}

TEST(CredentialsValidationTest, ReportsEachFieldOnItsOwn)
{
    struct Case
    {
        const char* label;
        QuorvaneAddress address;
        QString username;
        QString password;
        // The trailing underscore marks the expected reasons, because username and password
        // already name the input text in this struct.
        InputErrorReason address_;
        InputErrorReason username_;
        InputErrorReason password_;
        bool valid;
    };
    const QuorvaneAddress good(IP(QStringLiteral("10.0.0.2")));
    // Stands for a form where no address has been chosen; validation reports it as empty instead
    // of throwing.
    const QuorvaneAddress placeholder(IP::withoutValidation());
    // The first row has two faults at once, so it fails if checking stops at the first error
    // found.
    const Case cases[] = {
        { "empty user, short password", good, QString(), QStringLiteral("abc"), InputErrorReason::none,
            InputErrorReason::empty, InputErrorReason::tooShort, false },
        { "all fine", good, QStringLiteral("admin"), QStringLiteral("secret"), InputErrorReason::none,
            InputErrorReason::none, InputErrorReason::none, true },
        { "no address yet", placeholder, QStringLiteral("admin"), QStringLiteral("secret"),
            InputErrorReason::empty, InputErrorReason::none, InputErrorReason::none, false },
    };
    for (const Case& c : cases) {
        // Takes username and password as raw text, since the validated types would throw before
        // the form could report the reasons.
        const CredentialsValidation validation(c.address, c.username, c.password);
        EXPECT_EQ(validation.addressError(), c.address_) << c.label;
        EXPECT_EQ(validation.usernameError(), c.username_) << c.label;
        EXPECT_EQ(validation.passwordError(), c.password_) << c.label;
        EXPECT_EQ(validation.isValid(), c.valid) << c.label;
    }
}

TEST(InputErrorTest, TextFormNamesEverySlot)
{
    // Unset slots are written as null and a set one with its enum name in front, so the text
    // always has the same four entries.
    EXPECT_EQ(InputError({ .passwordError = InputErrorReason::wrong }).toString(),
        QStringLiteral("InputError(ipError: null, hostnameError: null, usernameError: null, "
                       "passwordError: InputErrorReason.wrong)"));
}

} // namespace
} // namespace domain
