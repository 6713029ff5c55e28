// quorvane-dxf-import: runs the light-plan import on the given files, folders and archives and prints what
// it finds as JSON, one entry per import task. Exit status: 0 when every plan was read, 1 when a plan could
// not be read, 2 when the paths could not be searched.

#include "infrastructure/light_management/dxf_import/dxf_building_structure_importer.h"
#include "tools/dxf_import/import_json_stream.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

std::string errorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

QCoro::Task<> importAndPrint(QStringList paths)
{
    // The import's worker writes each result's rooms while this coroutine waits for the task's end.
    const auto out = std::make_shared<tools::ImportJsonStream>(stdout);
    infra::DxfBuildingStructureImporter importer(
        infra::DxfParser(), std::make_shared<const foundation::UuidService>(), {}, out);
    domain::ImportTasks tasks;
    try {
        tasks = co_await importer.identifyImportTasksFromPaths(paths);
    } catch (...) {
        out->failure(errorText(std::current_exception()));
        QCoreApplication::exit(2);
        co_return;
    }
    int exitCode = 0;
    out->beginTasks();
    for (const auto& task : tasks) {
        out->beginTask(task->name);
        try {
            co_await task->run();
        } catch (...) {
            out->error(errorText(std::current_exception()));
            exitCode = 1;
            continue;
        }
        out->endResult();
    }
    out->endTasks();
    QCoreApplication::exit(exitCode);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList paths = app.arguments().mid(1);
    if (paths.isEmpty()) {
        std::fputs(
            "usage: quorvane-dxf-import PATH...\n"
            "Prints the rooms and devices that the light-plan import reads from DXF files, folders and\n"
            "zip or tar archives, as JSON.\n",
            stderr);
        return 2;
    }
    std::optional<QCoro::Task<>> run;
    QTimer::singleShot(0, &app, [&run, paths] { run.emplace(importAndPrint(paths)); });
    return app.exec();
}
