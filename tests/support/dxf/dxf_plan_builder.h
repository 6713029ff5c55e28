/*
 * Composes small DXF plans in memory as lists of code and value pairs. The helpers return such
 * lists, which a test joins with operator+, wraps with section() and closes with endOfFile(),
 * before dxfText() turns the whole into bytes. Nothing checks handles or owners, so the caller has
 * to keep them consistent across the parts.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace test {

// Writes small DXF plans for tests: pairs, sections and the entities the import reads.
struct DxfPair
{
    int code;
    // Kept as text, exactly as it will be written, so a test can also supply a malformed number.
    std::string value;
};

using DxfPairs = std::vector<DxfPair>;

inline DxfPairs operator+(DxfPairs a, const DxfPairs& b)
{
    // `a` is a copy taken by value, so the caller's list is unchanged.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::string num(double value)
{
    // Twelve significant digits without trailing zeros: 2800.0 gives "2800" and 0.5 gives "0.5".
    // Values from 1e12 on switch to exponent notation.
    std::string text = QString::number(value, 'g', 12).toStdString();
    return text;
}

// Group codes right-aligned in three columns, as drawing programs write them.
inline QByteArray dxfText(const DxfPairs& pairs, const char* lineEnd = "\n")
{
    QByteArray text;
    for (const auto& [code, value] : pairs) {
        // Code 0 becomes two spaces and "0"; codes of three or more digits are written unpadded
        // and never cut.
        text += QByteArray::number(code).rightJustified(3, ' ') + lineEnd;
        text += QByteArray::fromStdString(value) + lineEnd;
    }
    return text;
}

inline DxfPairs section(const std::string& name, const DxfPairs& body)
{
    return DxfPairs { { 0, "SECTION" }, { 2, name } } + body + DxfPairs { { 0, "ENDSEC" } };
}

inline DxfPairs endOfFile()
{
    return { { 0, "EOF" } };
}

inline DxfPairs headerVariable(const std::string& name, int code, const std::string& value)
{
    return { { 9, name }, { code, value } };
}

inline DxfPairs customProperty(const std::string& tag, const std::string& value)
{
    // Tag and value are tied together only by their order, so the four pairs must stay adjacent.
    return { { 9, "$CUSTOMPROPERTYTAG" }, { 1, tag }, { 9, "$CUSTOMPROPERTY" }, { 1, value } };
}

inline DxfPairs polyline(const std::string& handle, const std::string& layer,
    const std::vector<std::pair<double, double>>& corners)
{
    // Code 90 has to equal the number of corners that follow. The closed flag in 70 supplies the
    // last edge, so callers do not repeat the first corner.
    DxfPairs pairs { { 0, "LWPOLYLINE" }, { 5, handle }, { 8, layer }, { 90, std::to_string(corners.size()) },
        { 70, "1" } };
    for (const auto& [x, y] : corners)
        pairs = pairs + DxfPairs { { 10, num(x) }, { 20, num(y) } };
    return pairs;
}

inline DxfPairs insert(const std::string& handle, const std::string& layer, const std::string& block,
    double x, double y, double z = 0, const std::string& owner = "1F")
{
    return { { 0, "INSERT" }, { 5, handle }, { 330, owner }, { 8, layer }, { 2, block }, { 10, num(x) },
        { 20, num(y) }, { 30, num(z) } };
}

inline DxfPairs attrib(
    const std::string& handle, const std::string& owner, const std::string& tag, const std::string& value)
{
    // The value (1) comes before the tag (2), so a reader must collect both before it can use
    // either.
    return { { 0, "ATTRIB" }, { 5, handle }, { 330, owner }, { 8, "0" }, { 1, value }, { 2, tag } };
}

inline DxfPairs seqend(const std::string& handle, const std::string& owner)
{
    return { { 0, "SEQEND" }, { 5, handle }, { 330, owner }, { 8, "0" } };
}

// A block record whose block is first referenced by the INSERT `insertHandle`.
inline DxfPairs blockRecord(
    const std::string& handle, const std::string& name, const std::vector<std::string>& inserts)
{
    // Owner "1" is the handle that blockRecordTable() gives its table.
    DxfPairs pairs { { 0, "BLOCK_RECORD" }, { 5, handle }, { 330, "1" }, { 100, "AcDbSymbolTableRecord" },
        { 2, name } };
    for (const auto& insertHandle : inserts)
        pairs = pairs + DxfPairs { { 331, insertHandle } };
    return pairs;
}

inline DxfPairs blockRecordTable(const DxfPairs& records)
{
    // The count in code 70 is a constant 2, whatever number of records is passed.
    return DxfPairs { { 0, "TABLE" }, { 2, "BLOCK_RECORD" }, { 5, "1" }, { 70, "2" } } + records
        + DxfPairs { { 0, "ENDTAB" } };
}

// A block owned by the block record `recordHandle` whose LINE entities end at the given points.
inline DxfPairs block(const std::string& recordHandle, const std::string& name,
    const std::vector<std::tuple<double, double, double>>& lineEnds)
{
    // The handle is derived from the record's: record "20" gives block "B20", still a valid
    // hexadecimal handle.
    DxfPairs pairs { { 0, "BLOCK" }, { 5, "B" + recordHandle }, { 330, recordHandle },
        { 100, "AcDbBlockBegin" }, { 2, name } };
    // Each line starts at the origin, so the block's extent is set by the origin and the given end
    // points together.
    for (const auto& [x, y, z] : lineEnds)
        pairs = pairs
            + DxfPairs { { 0, "LINE" }, { 330, recordHandle }, { 8, "0" }, { 10, "0" }, { 20, "0" },
                  { 30, "0" }, { 11, num(x) }, { 21, num(y) }, { 31, num(z) } };
    return pairs + DxfPairs { { 0, "ENDBLK" }, { 330, recordHandle }, { 100, "AcDbBlockEnd" } };
}

} // namespace test
