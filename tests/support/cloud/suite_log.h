#pragma once

#include <QStringList>

namespace test::cloud {

// Everything the program logged during the whole test run, with every log section switched on, and what
// Qt itself wrote; tests look at the lines since their own start.
class SuiteLog
{
public:
    static void install();
    static const QStringList& lines();
    static qsizetype mark() { return lines().size(); }
    static QStringList linesSince(qsizetype mark) { return lines().mid(mark); }
};

} // namespace test::cloud
