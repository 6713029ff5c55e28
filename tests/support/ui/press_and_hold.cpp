#include "support/ui/press_and_hold.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

namespace test {

void waitPastPressAndHold()
{
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 100);
    QCoreApplication::processEvents();
}

} // namespace test
