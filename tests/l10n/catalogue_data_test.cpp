// The shipped catalogue files: every key in every language, nothing empty, placeholders as in English.
#include "l10n/app_localizations.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QJsonObject readCatalogue(const QString& language)
{
    const QString path
        = qEnvironmentVariable("QUORVANE_SOURCE_DIR") + u"/src/l10n/data/app_"_s + language + u".json"_s;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

QSet<QString> placeholdersOf(const QString& text)
{
    static const QRegularExpression placeholder(u"\\{([A-Za-z][A-Za-z0-9]*)\\}"_s);
    QSet<QString> names;
    for (const auto& match : placeholder.globalMatch(text))
        names.insert(match.captured(1));
    return names;
}

QStringList messageKeys(const QJsonObject& catalogue)
{
    QStringList keys;
    for (const QString& key : catalogue.keys()) {
        if (!key.startsWith(u'@'))
            keys.append(key);
    }
    return keys;
}

// Checks one text of a language against the English text of the same key and form.
void expectLikeEnglish(const QString& where, const QString& text, const QString& english)
{
    EXPECT_FALSE(text.trimmed().isEmpty()) << where << " is empty";
    EXPECT_EQ(placeholdersOf(text), placeholdersOf(english)) << where << ": " << text;
}

// Every text of one message: the text itself, or the forms "one" and "other" in that order.
QStringList textsOf(const QJsonValue& value)
{
    if (value.isString())
        return { value.toString() };
    return { value[u"one"_s].toString(), value[u"other"_s].toString() };
}

} // namespace

TEST(CatalogueData, TenLanguagesEnglishFirst)
{
    EXPECT_EQ(l10n::supportedLanguageCodes(),
        (QStringList {
            u"en"_s, u"cs"_s, u"de"_s, u"es"_s, u"fr"_s, u"it"_s, u"nl"_s, u"pl"_s, u"pt"_s, u"ro"_s }));
    EXPECT_EQ(messageKeys(readCatalogue(u"en"_s)).size(), 619);
}

// A catalogue copied from English and only partly translated would pass the key checks: product terms
// and abbreviations aside, a language's texts differ from the English ones.
TEST(CatalogueData, NoLanguageIsLargelyEnglish)
{
    const QJsonObject english = readCatalogue(u"en"_s);
    for (const QString& language : l10n::supportedLanguageCodes()) {
        if (language == u"en"_s)
            continue;
        const QJsonObject catalogue = readCatalogue(language);
        int texts = 0;
        int asInEnglish = 0;
        for (const QString& key : messageKeys(english)) {
            const QStringList englishTexts = textsOf(english.value(key));
            const QStringList ownTexts = textsOf(catalogue.value(key));
            for (qsizetype i = 0; i < englishTexts.size() && i < ownTexts.size(); ++i) {
                ++texts;
                asInEnglish += ownTexts[i] == englishTexts[i] ? 1 : 0;
            }
        }
        EXPECT_LT(asInEnglish * 10, texts) << language << ": " << asInEnglish << " of " << texts;
    }
}

TEST(CatalogueData, EveryLanguageHasEveryKeyWithTheEnglishPlaceholders)
{
    const QJsonObject english = readCatalogue(u"en"_s);
    for (const QString& language : l10n::supportedLanguageCodes()) {
        const QJsonObject catalogue = readCatalogue(language);
        EXPECT_EQ(messageKeys(catalogue), messageKeys(english)) << language;
        for (const QString& key : messageKeys(english)) {
            const QString where = language + u": "_s + key;
            const QJsonValue value = catalogue.value(key);
            const QJsonValue englishValue = english.value(key);
            if (englishValue.isString()) {
                ASSERT_TRUE(value.isString()) << where;
                expectLikeEnglish(where, value.toString(), englishValue.toString());
                continue;
            }
            ASSERT_TRUE(value.isObject()) << where;
            const QJsonObject forms = value.toObject();
            EXPECT_EQ(forms.keys(), (QStringList { u"one"_s, u"other"_s })) << where;
            expectLikeEnglish(where + u" (other)"_s, forms.value(u"other"_s).toString(),
                englishValue[u"other"_s].toString());
            // The form "one" may spell the 1 or write the count; it knows no other placeholder.
            const QString one = forms.value(u"one"_s).toString();
            EXPECT_FALSE(one.trimmed().isEmpty()) << where << " (one) is empty";
            EXPECT_TRUE(placeholdersOf(one).subtract({ u"count"_s }).isEmpty()) << where;
        }
    }
}
