/*
 * Reads the transcribed table under the directory that QUORVANE_SOURCE_DIR names and returns its
 * rows in file order, skipping blank lines and lines that start with #.
 */
#include "registry_tables.h"

#include <QFile>

#include <gtest/gtest.h>

namespace test {

QStringList registryTableRows()
{
    QFile file(qEnvironmentVariable("QUORVANE_SOURCE_DIR")
        + QStringLiteral("/tests/init/registry_listing/registry_tables.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName();
    QStringList rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        QStringList fields = line.split(u' ');
        // The second field is dropped: "a b c d e" becomes "a c d e".
        fields.removeAt(1);
        rows.append(fields.join(u' '));
    }
    return rows;
}

} // namespace test
