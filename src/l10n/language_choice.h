#pragma once

#include <QString>
#include <QStringList>

namespace l10n {

// The language code of a locale tag ("de-CH", "pt_BR", "sr-Latn-RS"), with region and script dropped and
// deprecated codes replaced by their successors ("mo" is "ro", "iw" is "he"); empty when it names none.
QString canonicalLanguageCode(const QString& localeTag);

// True when the catalogue has the language of the locale tag.
bool isSupportedLanguage(const QString& localeTag);

// The language of the first of the preferred locales (most preferred first) that the catalogue has;
// English when it has none of them.
QString chooseLanguage(const QStringList& preferredLocales);

// The language to show, chosen from the operating system's languages.
QString systemLanguage();

} // namespace l10n
