#include "l10n/qt_translations.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(QtTranslations, InstallsQtsOwnTextsForTheLanguage)
{
    QTranslator* translator = l10n::installQtTranslations(*QCoreApplication::instance(), u"de"_s);
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Abbrechen"_s);
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST(QtTranslations, InstallsNothingWhereQtShipsNone)
{
    EXPECT_EQ(l10n::installQtTranslations(*QCoreApplication::instance(), u"ro"_s), nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_s);
}
