#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_project.h"
#include "infrastructure/light_management/dxf_import/parser/group_code_categories.h"

#include <QString>

#include <stop_token>

class QIODevice;

namespace infra {

// Reads an ASCII DXF light plan into its header and rooms. Keeps no state; each call owns what it builds,
// so several workers may parse at once. Contains no coroutine code: it runs inside a worker thread.
class DxfParser
{
public:
    // Throws DxfImportException: fileNotReadable, invalidGroupCode, missingBlock or tooLarge; `stopped` once
    // `stop` is requested while the plan is still being read.
    DxfProject parsePath(const QString& path, std::stop_token stop = {}) const;
    // The same for an open device; `source` names it in error messages.
    DxfProject parseDevice(QIODevice& device, const QString& source, std::stop_token stop = {}) const;

    // Streams the device in chunks of 1024 bytes through one reused buffer; each complete line is handed on
    // at once, so the plan is never held whole. A stop request is looked at before every chunk.
    static GroupCodeCategories createCategories(
        QIODevice& device, const QString& source, std::stop_token stop = {});
};

} // namespace infra
