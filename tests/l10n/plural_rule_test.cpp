#include "l10n/plural_rule.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PluralCase
{
    const char* language;
    int count;
    bool one;
};

void PrintTo(const PluralCase& c, std::ostream* out)
{
    *out << c.language << " " << c.count;
}

class PluralRuleTest : public testing::TestWithParam<PluralCase>
{
};

} // namespace

TEST_P(PluralRuleTest, ChoosesTheFormByTheLanguage)
{
    const PluralCase c = GetParam();
    EXPECT_EQ(l10n::PluralRule(QString::fromLatin1(c.language)).takesFormOne(c.count), c.one);
}

// 0 is "one" in French and Portuguese only; Czech and Polish call 2 to 4 "few", which takes "other";
// French calls a million "many", which takes "other" too.
INSTANTIATE_TEST_SUITE_P(Languages, PluralRuleTest,
    testing::Values(PluralCase { "en", 0, false }, PluralCase { "en", 1, true },
        PluralCase { "en", 2, false }, PluralCase { "en", 11, false }, PluralCase { "de", 0, false },
        PluralCase { "nl", 0, false }, PluralCase { "es", 0, false }, PluralCase { "it", 0, false },
        PluralCase { "fr", 0, true }, PluralCase { "fr", 1, true }, PluralCase { "fr", 2, false },
        PluralCase { "fr", 1000000, false }, PluralCase { "pt", 0, true }, PluralCase { "pt", 1, true },
        PluralCase { "pt", 2, false }, PluralCase { "cs", 0, false }, PluralCase { "cs", 1, true },
        PluralCase { "cs", 2, false }, PluralCase { "cs", 4, false }, PluralCase { "cs", 5, false },
        PluralCase { "pl", 1, true }, PluralCase { "pl", 2, false }, PluralCase { "pl", 4, false },
        PluralCase { "pl", 5, false }, PluralCase { "pl", 21, false }, PluralCase { "pl", 22, false },
        PluralCase { "ro", 0, false }, PluralCase { "ro", 1, true }, PluralCase { "ro", 2, false },
        PluralCase { "ro", 20, false }));
