#pragma once

#include <QByteArray>
#include <QString>

namespace test {

// The archive a controller makes as the backup `name`: its description and its configuration database.
QByteArray controllerBackup(const QString& name);

} // namespace test
