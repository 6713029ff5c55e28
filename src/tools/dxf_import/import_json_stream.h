#pragma once

#include "domain/light_management/building_structure/dxf_import/import_result.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace tools {

// Writes the tool's answer, {"tasks": [{"name": ..., "result" or "error": ...}, ...]}, piece by piece as
// the tasks end: a room at a time, so the answer is never held whole. The text is the one that the whole
// answer, dumped with an indent of 2, would give.
class ImportJsonStream
{
public:
    explicit ImportJsonStream(std::FILE* out);

    void beginTasks();
    void result(const QString& taskName, const domain::ImportResult& result);
    void error(const QString& taskName, const std::string& message);
    void endTasks();

    // The whole answer when the paths could not be searched: {"error": ...}.
    void failure(const std::string& message);

private:
    void beginTask(const QString& taskName);
    void endTask();
    // The value dumped with an indent of 2 as it reads `depth` levels down.
    void write(const nlohmann::ordered_json& value, int depth);
    void write(const std::string& text);
    void newLine(int depth);

    std::FILE* m_out;
    bool m_firstTask = true;
    std::string m_text; // reused for every piece
};

} // namespace tools
