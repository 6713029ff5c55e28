// quorvane-dxf-import: runs the light-plan import on the given files, folders and archives and prints what
// it finds as JSON, one entry per import task. Exit status: 0 when every plan was read, 1 when a plan could
// not be read, 2 when the paths could not be searched.

#include "infrastructure/light_management/dxf_import/dxf_building_structure_importer.h"
#include "tools/dxf_import/import_result_json.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

using Json = nlohmann::ordered_json;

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

void print(const Json& json)
{
    std::fputs((json.dump(2) + "\n").c_str(), stdout);
}

QCoro::Task<> importAndPrint(QStringList paths)
{
    infra::DxfBuildingStructureImporter importer(
        infra::DxfParser(), std::make_shared<const foundation::UuidService>());
    int exitCode = 0;
    try {
        const domain::ImportTasks tasks = co_await importer.identifyImportTasksFromPaths(paths);
        Json results = Json::array();
        for (const auto& task : tasks) {
            Json entry { { "name", task->name.toStdString() } };
            try {
                entry["result"] = tools::importResultJson(co_await task->run());
            } catch (...) {
                entry["error"] = errorText(std::current_exception());
                exitCode = 1;
            }
            results.push_back(entry);
        }
        print(Json { { "tasks", results } });
    } catch (...) {
        print(Json { { "error", errorText(std::current_exception()) } });
        exitCode = 2;
    }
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
