#include "infrastructure/rest_api/rest_caller/utf8_conversion.h"

#include "foundation/async/part_length.h"
#include "foundation/async/pool_thread_release.h"

#include <QList>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cstring>

namespace infra::utf8_conversion {
namespace {

// A part of the input; where its output goes, and how much its conversion wrote there.
struct Part
{
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype offset = 0;
    qsizetype room = 0;
    qsizetype written = 0;
    bool failed = false;
};

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Parts of about equal size whose boundaries `splits(at)` says never fall inside a character.
template <typename Splits> QList<Part> partsOf(qsizetype size, Splits splits)
{
    const auto step = qsizetype(foundation::partLength(std::size_t(size)));
    QList<Part> parts;
    qsizetype begin = 0;
    while (begin < size) {
        qsizetype end = std::min(size, begin + step);
        while (end < size && splits(end))
            ++end;
        parts.append({ begin, end });
        begin = end;
    }
    return parts;
}

// Moves each part's output to follow the previous one's, closing the gaps the conversion left where it
// wrote less than the room it had; gives the whole length.
template <typename Unit> qsizetype closeGaps(Unit* out, const QList<Part>& parts)
{
    qsizetype length = 0;
    for (const Part& part : parts) {
        if (part.offset != length)
            std::memmove(out + length, out + part.offset, std::size_t(part.written) * sizeof(Unit));
        length += part.written;
    }
    return length;
}

// The most bytes a part's UTF-16 units can need: one for each ASCII unit, three for any other (a surrogate
// pair needs four for its two units). Mostly ASCII text so leaves no gaps to close.
qsizetype roomFor(QStringView text)
{
    return text.size() * 3
        - 2 * std::ranges::count_if(text, [](QChar unit) { return unit.unicode() < 0x80; });
}

std::optional<QString> decodeInParts(QByteArrayView bytes)
{
    // UTF-8 never needs more UTF-16 units than bytes, so each part has room at its own offset.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    QList<Part> parts = partsOf(bytes.size(), [bytes](qsizetype at) { return isContinuation(bytes[at]); });
    for (Part& part : parts)
        part.offset = part.begin;
    const foundation::PoolThreadRelease waiting;
    QtConcurrent::blockingMap(parts, [bytes, out](Part& part) {
        // Only the text's own start may hold the mark that is skipped; within the text it is a character.
        const auto flags = part.begin == 0
            ? QStringDecoder::Flag::Stateless
            : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
        QStringDecoder decoder(QStringDecoder::Utf8, flags);
        QChar* end
            = decoder.appendToBuffer(out + part.offset, bytes.sliced(part.begin, part.end - part.begin));
        part.written = end - (out + part.offset);
        part.failed = decoder.hasError();
    });
    if (std::ranges::any_of(parts, &Part::failed))
        return std::nullopt;
    text.resize(closeGaps(out, parts));
    return text;
}

QByteArray encodeInParts(QStringView text)
{
    QList<Part> parts = partsOf(text.size(),
        [text](qsizetype at) { return text[at - 1].isHighSurrogate() && text[at].isLowSurrogate(); });
    const foundation::PoolThreadRelease waiting;
    QtConcurrent::blockingMap(
        parts, [text](Part& part) { part.room = roomFor(text.sliced(part.begin, part.end - part.begin)); });
    qsizetype size = 0;
    for (Part& part : parts) {
        part.offset = size;
        size += part.room;
    }
    QByteArray bytes(size, Qt::Uninitialized);
    char* out = bytes.data();
    // Each part as toUtf8 writes it (it turns a lone surrogate into '?'), then copied to its place.
    QtConcurrent::blockingMap(parts, [text, out](Part& part) {
        const QByteArray converted = text.sliced(part.begin, part.end - part.begin).toUtf8();
        std::memcpy(out + part.offset, converted.constData(), std::size_t(converted.size()));
        part.written = converted.size();
    });
    bytes.resize(closeGaps(out, parts));
    return bytes;
}

} // namespace

std::optional<QString> decode(QByteArrayView bytes)
{
    if (std::size_t(bytes.size()) >= foundation::inPartsFrom)
        return decodeInParts(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QByteArray encode(QStringView text)
{
    return std::size_t(text.size()) >= foundation::inPartsFrom ? encodeInParts(text) : text.toUtf8();
}

} // namespace infra::utf8_conversion
