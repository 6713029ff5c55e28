#include "infrastructure/light_management/dxf_import/parser/dxf_parser.h"

#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"
#include "infrastructure/light_management/dxf_import/parser/block_parser.h"
#include "infrastructure/light_management/dxf_import/parser/device_parser.h"
#include "infrastructure/light_management/dxf_import/parser/group_codes_sorter.h"
#include "infrastructure/light_management/dxf_import/parser/header_parser.h"
#include "infrastructure/light_management/dxf_import/parser/room_parser.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <string>

namespace infra {

namespace {

constexpr qint64 chunkSize = 1024;

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isTrimmedSpace(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

// A line that is not plain ASCII, trimmed and decoded into `scratch`. Kept out of line, so that the plain
// lines' path needs no stack frame for the decoding.
[[gnu::noinline]] std::string_view normalizeDecodedLine(std::string_view raw, std::string& scratch)
{
    const QString decoded = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    qsizetype begin = 0;
    qsizetype end = decoded.size();
    while (begin < end && isTrimmedSpace(decoded[begin]))
        ++begin;
    while (end > begin && isTrimmedSpace(decoded[end - 1]))
        --end;
    scratch = decoded.sliced(begin, end - begin).toStdString();
    return scratch;
}

// A line without its surrounding white space, as valid UTF-8: malformed bytes become U+FFFD. Lines of
// plain ASCII, nearly all of a plan, are cut in place; others go through `scratch`.
std::string_view normalizeLine(std::string_view raw, std::string& scratch)
{
    if (!std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return normalizeDecodedLine(raw, scratch);
    std::size_t begin = 0;
    std::size_t end = raw.size();
    while (begin < end && isAsciiSpace(raw[begin]))
        ++begin;
    while (end > begin && isAsciiSpace(raw[end - 1]))
        --end;
    return raw.substr(begin, end - begin);
}

[[noreturn]] void throwNotReadable(const QIODevice& device, const QString& source)
{
    throw DxfImportException(DxfImportError::fileNotReadable,
        QStringLiteral("cannot read %1: %2").arg(source, device.errorString()));
}

// What the join needs from a plan, read out of its records, which can then go.
struct Contents
{
    DxfHeader header;
    RoomParser::Parts rooms;
    std::vector<DxfDevice> devices;
};

Contents readContents(const GroupCodeCategories& categories)
{
    DxfHeader header = HeaderParser::parse(categories);
    const DxfBlockMap blocks = BlockParser::parse(categories);
    const std::vector<AcDbEntity>& entities = categories.entities();
    std::vector<DxfDevice> devices = DeviceParser::parse(categories, entities);
    return { std::move(header), RoomParser::collect(categories, blocks, entities), std::move(devices) };
}

} // namespace

DxfProject DxfParser::parsePath(const QString& path, std::stop_token stop) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throwNotReadable(file, path);
    return parseDevice(file, path, std::move(stop));
}

DxfProject DxfParser::parseDevice(QIODevice& device, const QString& source, std::stop_token stop) const
{
    // The categories, the bulk of the memory a read needs, are gone before the join starts.
    Contents contents = readContents(createCategories(device, source, std::move(stop)));
    return { std::move(contents.header),
        RoomParser::join(std::move(contents.rooms), std::move(contents.devices)) };
}

GroupCodeCategories DxfParser::createCategories(
    QIODevice& device, const QString& source, std::stop_token stop)
{
    GroupCodesSorter sorter;
    if (!device.isSequential())
        sorter.expectBytes(static_cast<std::size_t>(std::max<qint64>(0, device.size() - device.pos())));
    std::array<char, chunkSize> buffer {};
    std::string pending; // the start of a line that the next chunk continues
    std::string scratch;
    const auto handOn = [&](std::string_view line) { sorter.parse(normalizeLine(line, scratch)); };
    while (!sorter.isDone()) {
        if (stop.stop_requested())
            throw DxfImportException(
                DxfImportError::stopped, QStringLiteral("reading %1 was given up").arg(source));
        const qint64 read = device.read(buffer.data(), chunkSize);
        if (read < 0)
            throwNotReadable(device, source);
        if (read == 0)
            break;
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(read));
        for (auto newline = chunk.find('\n'); newline != std::string_view::npos && !sorter.isDone();
             newline = chunk.find('\n')) {
            if (pending.empty()) {
                handOn(chunk.substr(0, newline));
            } else {
                pending.append(chunk.substr(0, newline));
                handOn(pending);
                pending.clear();
            }
            chunk.remove_prefix(newline + 1);
        }
        pending.append(chunk);
    }
    return std::move(sorter).getCategories();
}

} // namespace infra
