#pragma once

#include "domain/light_management/building_structure/dxf_import/file_import_task_scanner.h"
#include "infrastructure/light_management/dxf_import/archive_limits.h"
#include "infrastructure/light_management/dxf_import/import_result_builder.h"
#include "infrastructure/light_management/dxf_import/import_result_sink.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_parser.h"

#include <memory>

namespace infra {

// Finds the light plans among picked files, folders and zip or tar archives. Every task parses its plan in
// a worker thread of its own; archive entries are unpacked there into a private temporary folder.
class DxfBuildingStructureImporter : public domain::FileImportTaskScanner
{
public:
    // With a sink, every task hands its result to the sink as it is built (see ImportResultSink) and
    // returns it without rooms.
    DxfBuildingStructureImporter(DxfParser parser, std::shared_ptr<const foundation::UuidService> uuidService,
        ArchiveLimits limits = {}, std::shared_ptr<ImportResultSink> sink = nullptr);

    // Skips hidden names, missing paths and other extensions; searches folders to any depth without entering
    // symbolic links met on the way. Fails when an archive cannot be read or exceeds its size limit.
    QCoro::Task<domain::ImportTasks> identifyImportTasksFromPaths(QStringList paths) override;

    // What every task and worker of this importer shares; immutable.
    struct Context
    {
        DxfParser parser;
        std::shared_ptr<const foundation::UuidService> uuidService;
        ArchiveLimits limits;
        std::shared_ptr<ImportResultSink> sink;
    };

private:
    std::shared_ptr<const Context> m_context;
};

} // namespace infra
