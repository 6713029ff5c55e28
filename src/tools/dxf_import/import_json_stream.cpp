#include "tools/dxf_import/import_json_stream.h"

#include "tools/dxf_import/import_result_json.h"

namespace tools {

namespace {

constexpr int indent = 2;

std::string quoted(const QString& text)
{
    return nlohmann::ordered_json(text.toStdString()).dump();
}

} // namespace

ImportJsonStream::ImportJsonStream(std::FILE* out)
    : m_out(out)
{
}

void ImportJsonStream::beginTasks()
{
    write("{");
    newLine(1);
    write("\"tasks\": [");
}

void ImportJsonStream::beginTask(const QString& taskName)
{
    write(m_firstTask ? "" : ",");
    m_firstTask = false;
    newLine(2);
    write("{");
    newLine(3);
    write("\"name\": " + quoted(taskName));
}

void ImportJsonStream::begin(const QString& name, const domain::ProjectMetaData& metaData)
{
    write(",");
    newLine(3);
    write("\"result\": {");
    newLine(4);
    write("\"name\": " + quoted(name) + ",");
    newLine(4);
    write("\"metaData\": ");
    write(metaDataJson(metaData), 4);
    write(",");
    newLine(4);
    write("\"rooms\": [");
    m_firstRoom = true;
}

void ImportJsonStream::room(const domain::Room& room)
{
    write(m_firstRoom ? "" : ",");
    m_firstRoom = false;
    newLine(5);
    write(roomJson(room), 5);
}

void ImportJsonStream::endResult()
{
    if (!m_firstRoom)
        newLine(4);
    write("]");
    newLine(3);
    write("}");
    endTask();
}

void ImportJsonStream::error(const std::string& message)
{
    write(",");
    newLine(3);
    write("\"error\": " + nlohmann::ordered_json(message).dump());
    endTask();
}

void ImportJsonStream::endTasks()
{
    if (!m_firstTask)
        newLine(1);
    write("]");
    newLine(0);
    write("}\n");
    std::fflush(m_out);
}

void ImportJsonStream::failure(const std::string& message)
{
    write(nlohmann::ordered_json { { "error", message } }, 0);
    write("\n");
    std::fflush(m_out);
}

void ImportJsonStream::endTask()
{
    newLine(2);
    write("}");
}

void ImportJsonStream::write(const nlohmann::ordered_json& value, int depth)
{
    // Texts in JSON hold no raw line break, so every line break of the dump starts a line to indent.
    m_text = value.dump(indent);
    const std::string pad(static_cast<std::size_t>(depth * indent), ' ');
    std::size_t start = 0;
    for (std::size_t end = m_text.find('\n'); end != std::string::npos; end = m_text.find('\n', start)) {
        std::fwrite(m_text.data() + start, 1, end + 1 - start, m_out);
        std::fwrite(pad.data(), 1, pad.size(), m_out);
        start = end + 1;
    }
    std::fwrite(m_text.data() + start, 1, m_text.size() - start, m_out);
}

void ImportJsonStream::write(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), m_out);
}

void ImportJsonStream::newLine(int depth)
{
    std::fputc('\n', m_out);
    for (int i = 0; i < depth * indent; ++i)
        std::fputc(' ', m_out);
}

} // namespace tools
