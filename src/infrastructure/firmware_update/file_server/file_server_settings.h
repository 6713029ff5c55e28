#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

namespace infra {

// What one firmware file server serves, where and to whom: the files of the package being installed, by
// exact name below a random path segment, only to the controller, only on the address that reaches it.
struct FileServerSettings
{
    QHostAddress listenAddress;
    quint16 port = 0;
    QHostAddress controllerAddress;
    // The random path segment that only the update's address carries.
    QString token;
    QString folder;
    QStringList files;
};

} // namespace infra
