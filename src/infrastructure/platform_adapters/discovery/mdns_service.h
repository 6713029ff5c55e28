#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace infra {

// One resolved DNS-SD service as the platform reports it.
struct MdnsService
{
    // A TXT entry; a key without "=" has no value.
    using TxtEntry = std::pair<QByteArray, std::optional<QByteArray>>;

    std::optional<QString> name;
    QString host;
    QList<QHostAddress> addresses;
    // Absent when the service carries no TXT data at all.
    std::optional<QList<TxtEntry>> txt;
};

} // namespace infra
