#pragma once

#include <QByteArray>

namespace infra {

// Whether `bytes` are what a controller takes as a backup: a tar archive compressed with gzip whose first
// entry can be read.
bool isGzipTarArchive(const QByteArray& bytes);

} // namespace infra
