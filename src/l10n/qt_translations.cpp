#include "l10n/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace l10n {

QTranslator* installQtTranslations(QCoreApplication& application, const QString& languageCode)
{
    auto* translator = new QTranslator(&application);
    const bool loaded = translator->load(QLocale(languageCode), QStringLiteral("qtbase"), QStringLiteral("_"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace l10n
