#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace test {

// Screenshots are build output: they go beside the test program, never into the folder a test was started
// from.
inline QString screenshotPath(const QString& fileName)
{
    QDir folder(QCoreApplication::applicationDirPath());
    folder.mkpath(QStringLiteral("screenshots"));
    return folder.absoluteFilePath(QStringLiteral("screenshots/") + fileName);
}

} // namespace test
