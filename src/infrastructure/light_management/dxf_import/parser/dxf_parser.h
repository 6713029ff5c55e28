#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_project.h"
#include "infrastructure/light_management/dxf_import/parser/group_code_categories.h"

#include <QString>

class QIODevice;

namespace infra {

// Reads an ASCII DXF light plan into its header and rooms. Keeps no state; each call owns what it builds,
// so several workers may parse at once. Contains no coroutine code: it runs inside a worker thread.
class DxfParser
{
public:
    // Throws DxfImportException: fileNotReadable, invalidGroupCode, missingBlock or tooLarge.
    DxfProject parsePath(const QString& path) const;
    // The same for an open device; `source` names it in error messages.
    DxfProject parseDevice(QIODevice& device, const QString& source) const;

    // Streams the device in chunks of 1024 bytes through one reused buffer; each complete line is handed on
    // at once, so the plan is never held whole.
    static GroupCodeCategories createCategories(QIODevice& device, const QString& source);
};

} // namespace infra
