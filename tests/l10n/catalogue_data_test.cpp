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
    const QString path = qEnvironmentVariable("QUORVANE_SOURCE_DIR") + u"/src/l10n/data/app_"_s + language
                         + u".json"_s;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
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
    EXPECT_FALSE(text.trimmed().isEmpty()) << where.toStdString() << " is empty";
    EXPECT_EQ(placeholdersOf(text), placeholdersOf(english)) << where.toStdString() << ": " << text.toStdString();
}

} // namespace

TEST(CatalogueData, EnglishHasEveryKeyOnce)
{
    EXPECT_EQ(messageKeys(readCatalogue(u"en"_s)).size(), 596);
}

TEST(CatalogueData, EveryLanguageHasEveryKeyWithTheEnglishPlaceholders)
{
    const QJsonObject english = readCatalogue(u"en"_s);
    for (const QString& language : l10n::supportedLanguageCodes()) {
        const QJsonObject catalogue = readCatalogue(language);
        EXPECT_EQ(messageKeys(catalogue), messageKeys(english)) << language.toStdString();
        for (const QString& key : messageKeys(english)) {
            const QString where = language + u": "_s + key;
            const QJsonValue value = catalogue.value(key);
            const QJsonValue englishValue = english.value(key);
            if (englishValue.isString()) {
                ASSERT_TRUE(value.isString()) << where.toStdString();
                expectLikeEnglish(where, value.toString(), englishValue.toString());
                continue;
            }
            ASSERT_TRUE(value.isObject()) << where.toStdString();
            const QJsonObject forms = value.toObject();
            EXPECT_EQ(forms.keys(), (QStringList{u"one"_s, u"other"_s})) << where.toStdString();
            expectLikeEnglish(where + u" (other)"_s, forms.value(u"other"_s).toString(),
                              englishValue[u"other"_s].toString());
            // The form "one" may spell the 1 or write the count; it knows no other placeholder.
            const QString one = forms.value(u"one"_s).toString();
            EXPECT_FALSE(one.trimmed().isEmpty()) << where.toStdString() << " (one) is empty";
            EXPECT_TRUE(placeholdersOf(one).subtract({u"count"_s}).isEmpty()) << where.toStdString();
        }
    }
}
