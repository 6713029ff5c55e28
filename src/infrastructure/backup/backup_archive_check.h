#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace infra {

// What keeps `bytes` from being a controller backup, none when nothing does: it must be a gzip stream that
// decompresses to its trailer and holds a tar archive whose every entry reads to its end, at least one.
std::optional<QString> backupArchiveFault(const QByteArray& bytes);

} // namespace infra
