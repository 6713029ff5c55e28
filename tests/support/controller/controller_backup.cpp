#include "support/controller/controller_backup.h"

#include "support/dxf/test_archive.h"

namespace test {

QByteArray controllerBackup(const QString& name)
{
    const QByteArray description
        = QByteArrayLiteral(R"({"backupName": ")") + name.toUtf8() + QByteArrayLiteral(R"(", "format": 1})");
    QByteArray database = QByteArrayLiteral("configuration of ") + name.toUtf8();
    // The zero bytes give the member some size: a name of 5 bytes makes 17 + 5 + 4096 = 4118
    // bytes.
    database.append(QByteArray(4096, '\0'));
    return archiveBytes(TestArchive::tarGz,
        { { QStringLiteral("./backup.json"), description },
            { QStringLiteral("./configuration.db"), database } });
}

} // namespace test
