#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace l10n {

// Installs Qt's own translations of its standard controls (dialog buttons, text field menus) for the
// language in the application, which owns the returned translator. Returns null, installing nothing,
// when Qt ships none for the language.
QTranslator* installQtTranslations(QCoreApplication& application, const QString& languageCode);

} // namespace l10n
