#include "l10n/language_choice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ChoiceCase
{
    QStringList preferred;
    QString language;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.preferred.join(u',');
}

class LanguageChoiceTest : public testing::TestWithParam<ChoiceCase>
{
};

QString tag(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

TEST_P(LanguageChoiceTest, TakesTheFirstPreferredLanguageTheCatalogueHas)
{
    const ChoiceCase c = GetParam();
    EXPECT_EQ(l10n::chooseLanguage(c.preferred), c.language);
}

INSTANTIATE_TEST_SUITE_P(Preferences, LanguageChoiceTest,
    testing::Values(ChoiceCase { {}, tag("en") }, ChoiceCase { { tag("sv") }, tag("en") },
        ChoiceCase { { tag("C") }, tag("en") }, ChoiceCase { { tag("") }, tag("en") },
        ChoiceCase { { tag("iw") }, tag("en") }, ChoiceCase { { tag("en-US"), tag("sv") }, tag("en") },
        ChoiceCase { { tag("en_GB.UTF-8") }, tag("en") }, ChoiceCase { { tag("de-CH") }, tag("de") },
        ChoiceCase { { tag("de_AT.UTF-8") }, tag("de") },
        ChoiceCase { { tag("sv-SE"), tag("de-DE") }, tag("de") },
        ChoiceCase { { tag("nb"), tag("fr-CA"), tag("en") }, tag("fr") },
        ChoiceCase { { tag("fr"), tag("de") }, tag("fr") }, ChoiceCase { { tag("mo") }, tag("ro") },
        ChoiceCase { { tag("ro-MD") }, tag("ro") }, ChoiceCase { { tag("pt-BR") }, tag("pt") },
        ChoiceCase { { tag("cs_CZ.UTF-8") }, tag("cs") },
        ChoiceCase { { tag("pl-PL"), tag("en-GB") }, tag("pl") }, ChoiceCase { { tag("nl-BE") }, tag("nl") },
        ChoiceCase { { tag("es-419") }, tag("es") }, ChoiceCase { { tag("it-CH") }, tag("it") }));

TEST(LanguageCode, DropsRegionAndScriptAndReplacesDeprecatedCodes)
{
    const std::pair<const char*, const char*> cases[] = {
        { "de-CH", "de" },
        { "pt_BR", "pt" },
        { "sr-Latn-RS", "sr" },
        { "de_AT.UTF-8", "de" },
        { "mo", "ro" },
        { "iw", "he" },
        { "EN-us", "en" },
        { "", "" },
    };
    for (const auto& [localeTag, code] : cases)
        EXPECT_EQ(l10n::canonicalLanguageCode(tag(localeTag)), tag(code)) << localeTag;
}
