// The generated catalogue classes: forms by count, placeholders filled by name, lookup by language.
#include "l10n/app_localizations.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct MessageCase
{
    const char* language;
    const char* call;
    std::function<QString(const l10n::AppLocalizations&)> message;
    QString expected;
};

} // namespace

TEST(AppLocalizations, FormsCountAndPlaceholderMessages)
{
    using L = l10n::AppLocalizations;
    const MessageCase cases[] = {
        { "en", "scenes(1)", [](const L& l) { return l.simple_text_constant_scenes(1); }, u"Scene"_s },
        { "en", "scenes(0)", [](const L& l) { return l.simple_text_constant_scenes(0); }, u"Scenes"_s },
        { "en", "discovery(1)", [](const L& l) { return l.connection_discovery_status(1); },
            u"1 system found..."_s },
        { "en", "discovery(5)", [](const L& l) { return l.connection_discovery_status(5); },
            u"5 systems found..."_s },
        { "en", "discovery(-3)", [](const L& l) { return l.connection_discovery_status(-3); },
            u"-3 systems found..."_s },
        { "en", "delete groups(3)", [](const L& l) { return l.delete_group_dialog_text(3); },
            u"Are you sure you want to delete 3 groups?"_s },
        { "en", "app_version", [](const L& l) { return l.app_version(u"1234"_s, u"2.1.0"_s); },
            u"Version: 2.1.0 - Build: 1234"_s },
        // Arguments go in unchanged, even when they look like placeholders or format markers.
        { "en", "app_version braces", [](const L& l) { return l.app_version(u"{version}"_s, u"%1"_s); },
            u"Version: %1 - Build: {version}"_s },
        { "en", "wifi quote", [](const L& l) { return l.wifi_password_dialog_text(u"Lab \"5\" \\n"_s); },
            u"Please enter the password for \"Lab \"5\" \\n\"."_s },
        { "en", "brightness empty unit",
            [](const L& l) { return l.simple_text_constant_brightness_unit({}); }, u"Brightness ()"_s },
        { "fr", "scenes(0)", [](const L& l) { return l.simple_text_constant_scenes(0); }, u"Scène"_s },
        { "fr", "discovery(0)", [](const L& l) { return l.connection_discovery_status(0); },
            u"0 système trouvé..."_s },
        { "fr", "discovery(2)", [](const L& l) { return l.connection_discovery_status(2); },
            u"2 systèmes trouvés..."_s },
        { "de", "groups(0)", [](const L& l) { return l.simple_text_constant_groups(0); }, u"Gruppen"_s },
        { "de", "brightness unit", [](const L& l) { return l.simple_text_constant_brightness_unit(u"lx"_s); },
            u"Helligkeit (lx)"_s },
        { "de", "serial number", [](const L& l) { return l.connection_modal_subtitle(u"QV-0042"_s); },
            u"Bitte geben Sie Benutzername und Passwort für das Quorvane System \"QV-0042\" ein."_s },
        { "pt", "scenes(0)", [](const L& l) { return l.simple_text_constant_scenes(0); }, u"Cena"_s },
        { "pt", "discovery(0)", [](const L& l) { return l.connection_discovery_status(0); },
            u"0 sistema encontrado..."_s },
        { "pl", "groups(2)", [](const L& l) { return l.simple_text_constant_groups(2); }, u"Grupy"_s },
        { "pl", "groups(5)", [](const L& l) { return l.simple_text_constant_groups(5); }, u"Grupy"_s },
        { "pl", "groups(1)", [](const L& l) { return l.simple_text_constant_groups(1); }, u"Grupa"_s },
        { "cs", "discovery(3)", [](const L& l) { return l.connection_discovery_status(3); },
            u"Nalezeno 3 systémů..."_s },
        { "cs", "discovery(1)", [](const L& l) { return l.connection_discovery_status(1); },
            u"Nalezen 1 systém ..."_s },
        { "cs", "create groups(1)", [](const L& l) { return l.simple_text_constant_create_groups(1); },
            u"Vytvořit skupinu"_s },
        { "ro", "brightness unit", [](const L& l) { return l.simple_text_constant_brightness_unit(u"%"_s); },
            u"Luminozitate (%)"_s },
        { "ro", "discovery(0)", [](const L& l) { return l.connection_discovery_status(0); },
            u"0 sisteme găsite..."_s },
        { "en", "password length", [](const L& l) { return l.connection_modal_error_password_too_short(); },
            u"The password must have at least 4 characters"_s },
        { "en", "two lines", [](const L& l) { return l.acceptance_protocol_pdf_section_scenes_colortemp(); },
            u"Colour\ntemperature"_s },
    };
    for (const MessageCase& c : cases) {
        const auto catalogue = l10n::lookupAppLocalizations(QString::fromLatin1(c.language));
        EXPECT_EQ(c.message(*catalogue), c.expected) << c.language << " " << c.call;
    }
}

TEST(AppLocalizations, LookupGivesEachLanguageItsOwnCatalogue)
{
    const QStringList languages = l10n::supportedLanguageCodes();
    EXPECT_EQ(languages.constFirst(), u"en"_s);
    for (const QString& language : languages)
        EXPECT_EQ(l10n::lookupAppLocalizations(language)->localeName(), language);
}

TEST(AppLocalizations, LookupRefusesOtherCodes)
{
    for (const QString& code : { u"sv"_s, u"de-CH"_s, u"EN"_s, QString() })
        EXPECT_THROW(l10n::lookupAppLocalizations(code), std::invalid_argument) << code;
}
