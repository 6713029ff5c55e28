#pragma once

#include "infrastructure/light_management/dxf_import/import_result_sink.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace tools {

// Writes the tool's answer, {"tasks": [{"name": ..., "result" or "error": ...}, ...]}, piece by piece: a
// room at a time as the import builds it, so neither the answer nor a plan's rooms are ever held whole. The
// text is the one that the whole answer, dumped with an indent of 2, would give.
class ImportJsonStream : public infra::ImportResultSink
{
public:
    explicit ImportJsonStream(std::FILE* out);

    void beginTasks();
    // A task's entry: its name, then either its result (begin, every room, endResult) or its error.
    void beginTask(const QString& taskName);
    void begin(const QString& name, const domain::ProjectMetaData& metaData) override;
    void room(const domain::Room& room) override;
    void endResult();
    void error(const std::string& message);
    void endTasks();

    // The whole answer when the paths could not be searched: {"error": ...}.
    void failure(const std::string& message);

private:
    void endTask();
    // The value dumped with an indent of 2 as it reads `depth` levels down.
    void write(const nlohmann::ordered_json& value, int depth);
    void write(const std::string& text);
    void newLine(int depth);

    std::FILE* m_out;
    bool m_firstTask = true;
    bool m_firstRoom = true;
    std::string m_text; // reused for every piece
};

} // namespace tools
