#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_parser.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Any input must end in a project or a DxfImportException; anything else (a crash, a sanitizer report, a
// hang, another exception) is a fault of the reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        infra::DxfParser().parseDevice(buffer, QStringLiteral("fuzz input"));
    } catch (const infra::DxfImportException&) {
    }
    return 0;
}
