#include "l10n/language_choice.h"

#include "l10n/app_localizations.h"

#include <QLocale>

#include <unicode/locid.h>

namespace l10n {

QString canonicalLanguageCode(const QString& localeTag)
{
    QString tag = localeTag;
    tag.replace(u'_', u'-');
    const qsizetype encoding = tag.indexOf(u'.'); // POSIX names such as "de_DE.UTF-8"
    if (encoding >= 0)
        tag.truncate(encoding);

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale parsed = icu::Locale::forLanguageTag(tag.toStdString(), status);
    if (U_FAILURE(status) || parsed.isBogus())
        return {};
    const icu::Locale canonical = icu::Locale::createCanonical(parsed.getName());
    return QString::fromLatin1(canonical.getLanguage()).toLower();
}

bool isSupportedLanguage(const QString& localeTag)
{
    const QString code = canonicalLanguageCode(localeTag);
    return !code.isEmpty() && supportedLanguageCodes().contains(code);
}

QString chooseLanguage(const QStringList& preferredLocales)
{
    for (const QString& tag : preferredLocales) {
        if (isSupportedLanguage(tag))
            return canonicalLanguageCode(tag);
    }
    return supportedLanguageCodes().constFirst();
}

QString systemLanguage()
{
    return chooseLanguage(QLocale::system().uiLanguages());
}

} // namespace l10n
