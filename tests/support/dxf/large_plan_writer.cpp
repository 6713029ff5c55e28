/*
 * Generates big DXF plans straight to disk, so their size is not bounded by memory. PlanStream
 * formats pairs into a buffer and counts the bytes, PlanWriter builds entities from pairs and
 * hands out handles, and the two functions at the end lay out rooms on a grid. One plan grows to a
 * byte target, the other has a given number of rooms. The output depends only on the arguments, so
 * repeated runs give the same plan.
 */
#include "support/dxf/large_plan_writer.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace test {

namespace {

class PlanStream
{
public:
    explicit PlanStream(const QString& path, std::string lineEnd = "\r\n")
        : m_file(path)
        , m_lineEnd(std::move(lineEnd))
    {
        // Opened without QIODevice::Text, so Qt does not translate line ends and the byte count
        // matches what is written.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the large plan");
        m_buffer.reserve(1 << 20);
    }
    // The last part of the plan reaches the file only here, so the file is complete once the
    // stream has gone out of scope.
    ~PlanStream() { flush(); }

    void pair(int code, const std::string& value)
    {
        const std::string codeText = std::to_string(code);
        // The min() keeps the unsigned subtraction from wrapping: code 5 gets two spaces, 330
        // none, and a four-digit code would get none either.
        m_buffer.append(3 - std::min<std::size_t>(3, codeText.size()), ' ')
            .append(codeText)
            .append(m_lineEnd);
        m_buffer.append(value).append(m_lineEnd);
        // The buffer is emptied only after it has passed 1 MiB, so it may briefly exceed the
        // reserved size by one pair.
        if (m_buffer.size() > (1 << 20))
            flush();
    }
    // Includes the bytes still in the buffer. Counting only flushed bytes would let the size loops
    // overshoot by up to about a mebibyte.
    qint64 written() const { return m_written + static_cast<qint64>(m_buffer.size()); }

private:
    void flush()
    {
        m_file.write(m_buffer.data(), static_cast<qint64>(m_buffer.size()));
        m_written += static_cast<qint64>(m_buffer.size());
        m_buffer.clear();
    }

    QFile m_file;
    std::string m_lineEnd;
    std::string m_buffer;
    qint64 m_written = 0;
};

std::string hex(long long value)
{
    return QString::number(value, 16).toUpper().toStdString();
}

std::string num(double value)
{
    // Fixed notation with four decimals: 6000 becomes "6000.0000", and large coordinates never
    // turn into exponents.
    return QString::number(value, 'f', 4).toStdString();
}

class PlanWriter
{
public:
    explicit PlanWriter(PlanStream& out)
        : m_out(out)
    {
    }

    // Writes the pairs that the entities here have in common and leaves the entity open: the
    // caller must add its own pairs before the next entity() call. The returned handle serves as
    // owner for attributes and their SEQEND.
    std::string entity(const std::string& type, const std::string& layer, const std::string& owner = "1F")
    {
        const std::string handle = hex(m_nextHandle++);
        m_out.pair(0, type);
        m_out.pair(5, handle);
        m_out.pair(330, owner);
        m_out.pair(100, "AcDbEntity");
        m_out.pair(8, layer);
        return handle;
    }

    void polyline(const std::string& layer, double x, double y, double w, double h)
    {
        entity("LWPOLYLINE", layer);
        m_out.pair(100, "AcDbPolyline");
        m_out.pair(90, "4");
        m_out.pair(70, "1");
        // Counterclockwise from the lower left corner for positive w and h. Only the first element
        // names its type; the others take it by deduction.
        for (const auto& [px, py] : { std::pair { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } }) {
            m_out.pair(10, num(px));
            m_out.pair(20, num(py));
        }
    }

    void insert(const std::string& layer, const std::string& block, double x, double y, double z,
        const std::vector<std::pair<std::string, std::string>>& attributes)
    {
        const std::string handle = entity("INSERT", layer);
        m_out.pair(100, "AcDbBlockReference");
        // Announces whether ATTRIB entities follow. It must agree with the loop and the SEQEND
        // below, or a reader would look for attributes that are not there or miss those that are.
        m_out.pair(66, attributes.empty() ? "0" : "1");
        m_out.pair(2, block);
        m_out.pair(10, num(x));
        m_out.pair(20, num(y));
        m_out.pair(30, num(z));
        m_out.pair(41, "1.0");
        m_out.pair(42, "1.0");
        m_out.pair(43, "1.0");
        m_out.pair(50, "90.0");
        for (const auto& [tag, value] : attributes) {
            // Owned by the INSERT just written, not by the default owner, so a reader can connect
            // them by handle as well as by order.
            entity("ATTRIB", "0", handle);
            m_out.pair(100, "AcDbText");
            m_out.pair(10, num(x));
            m_out.pair(20, num(y));
            m_out.pair(30, num(z));
            m_out.pair(40, "150.0");
            m_out.pair(1, value);
            m_out.pair(50, "90.0");
            m_out.pair(41, "0.8");
            m_out.pair(7, "ISOCP");
            m_out.pair(72, "1");
            m_out.pair(11, num(x + 75));
            m_out.pair(21, num(y));
            m_out.pair(31, num(z));
            m_out.pair(100, "AcDbAttribute");
            m_out.pair(280, "0");
            // The tag comes ten pairs after its value, so a reader has to keep the value until the
            // entity ends.
            m_out.pair(2, tag);
            m_out.pair(70, "1");
            m_out.pair(74, "2");
        }
        // SEQEND closes the attribute list; an INSERT without attributes must not have one.
        if (!attributes.empty())
            entity("SEQEND", "0", handle);
    }

    // A plain INSERT: no scale, rotation or attributes, as a device symbol is often written.
    void symbol(const std::string& layer, const std::string& block, double x, double y, double z)
    {
        entity("INSERT", layer);
        m_out.pair(100, "AcDbBlockReference");
        m_out.pair(2, block);
        m_out.pair(10, num(x));
        m_out.pair(20, num(y));
        m_out.pair(30, num(z));
    }

    void line(const std::string& layer, double x1, double y1, double x2, double y2)
    {
        entity("LINE", layer);
        m_out.pair(62, "8");
        m_out.pair(370, "35");
        m_out.pair(100, "AcDbLine");
        m_out.pair(10, num(x1));
        m_out.pair(20, num(y1));
        m_out.pair(30, "0.0");
        m_out.pair(11, num(x2));
        m_out.pair(21, num(y2));
        m_out.pair(31, "0.0");
    }

    void text(const std::string& layer, double x, double y, const std::string& content)
    {
        entity("TEXT", layer);
        m_out.pair(100, "AcDbText");
        m_out.pair(10, num(x));
        m_out.pair(20, num(y));
        m_out.pair(30, "0.0");
        m_out.pair(40, "0.25");
        m_out.pair(1, content);
    }

    void roomStamp(double x, double y, int room)
    {
        entity("MTEXT", "A_Room_Stamps");
        m_out.pair(100, "AcDbMText");
        m_out.pair(10, num(x));
        m_out.pair(20, num(y));
        m_out.pair(30, "0.0");
        m_out.pair(40, "250.0");
        m_out.pair(41, "3000.0");
        m_out.pair(46, "0.0");
        m_out.pair(71, "1");
        m_out.pair(72, "5");
        // MTEXT carries inline formatting that a reader has to strip: braces limit a font or
        // height change, \P starts a new paragraph and \U+00E4 is an escaped letter. The doubled
        // backslashes keep the compiler from interpreting them. For room 7 the first paragraph
        // reads "Raum 7".
        m_out.pair(1,
            "{\\fArial|b1|i0|c0|p34;Raum " + std::to_string(room)
                + "}\\P{\\H0.7x;Bodenbelag Linoleum, Decke abgeh\\U+00E4ngt, Wandfarbe RAL 9010}\\PNutzung: "
                  "Lager / Logistik");
        m_out.pair(7, "Standard");
        m_out.pair(73, "1");
        m_out.pair(44, "1.0");
    }

    // A floor fill with its boundary path and pattern lines, as architects draw them.
    void hatch(double x, double y, double w, double h)
    {
        entity("HATCH", "A_Floor_Hatch");
        m_out.pair(100, "AcDbHatch");
        // Codes 10 and 20 occur here in three roles: this fixed point, the boundary corners and
        // the seed point at the end. Only their position tells them apart, so the pairs cannot be
        // reordered.
        m_out.pair(10, "0.0");
        m_out.pair(20, "0.0");
        m_out.pair(30, "0.0");
        m_out.pair(210, "0.0");
        m_out.pair(220, "0.0");
        m_out.pair(230, "1.0");
        m_out.pair(2, "ANSI31");
        m_out.pair(70, "0");
        m_out.pair(71, "1");
        m_out.pair(91, "1");
        m_out.pair(92, "7");
        m_out.pair(72, "0");
        m_out.pair(73, "1");
        // The number of boundary corners, which must match the loop below.
        m_out.pair(93, "4");
        for (const auto& [px, py] : { std::pair { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } }) {
            m_out.pair(10, num(px));
            m_out.pair(20, num(py));
        }
        m_out.pair(97, "0");
        m_out.pair(75, "0");
        m_out.pair(76, "1");
        m_out.pair(52, "0.0");
        m_out.pair(41, "100.0");
        m_out.pair(77, "0");
        m_out.pair(78, "1");
        m_out.pair(53, "45.0");
        m_out.pair(43, "0.0");
        m_out.pair(44, "0.0");
        m_out.pair(45, "-2.2450640303");
        m_out.pair(46, "2.2450640303");
        m_out.pair(79, "0");
        // One seed point is announced, and the pair after it places it in the middle of the area.
        m_out.pair(98, "1");
        m_out.pair(10, num(x + w / 2));
        m_out.pair(20, num(y + h / 2));
    }

    // Objects have no layer, so this does not go through entity(), but it draws on the same
    // counter to keep handles unique across both sections.
    void xrecord(int n)
    {
        const std::string handle = hex(m_nextHandle++);
        m_out.pair(0, "XRECORD");
        m_out.pair(5, handle);
        m_out.pair(330, "C");
        m_out.pair(100, "AcDbXrecord");
        m_out.pair(280, "1");
        for (int i = 0; i < 8; ++i) {
            m_out.pair(1, "Planungsdaten Leuchte " + std::to_string(n) + " Feld " + std::to_string(i));
            // Record 2, field 3 gives 0.74 + 3, written as "3.7400".
            m_out.pair(40, num(n * 0.37 + i));
        }
    }

private:
    // Held by reference, so the stream must be declared before the writer and outlive it.
    PlanStream& m_out;
    // Starts above the fixed owner handles "1F" and "C", so a generated handle cannot equal them.
    long long m_nextHandle = 0x1000;
};

} // namespace

// Returns the number of rooms written, which depends on the target size and on luminairesPerRoom.
// A target too small to leave space after the header yields no rooms.
int writeLargePlan(const QString& path, qint64 targetBytes, int luminairesPerRoom)
{
    PlanStream out(path);
    PlanWriter plan(out);
    out.pair(0, "SECTION");
    out.pair(2, "HEADER");
    out.pair(9, "$ACADVER");
    out.pair(1, "AC1032");
    out.pair(9, "$INSUNITS");
    out.pair(70, "4");
    out.pair(0, "ENDSEC");
    out.pair(0, "SECTION");
    out.pair(2, "ENTITIES");
    // About three fifths of the plan are drawing entities, the rest are objects.
    const qint64 entitiesEnd = targetBytes * 3 / 5;
    int rooms = 0;
    const double roomSize = 6000;
    // The size is tested only between rooms, so a room is always written whole and the last one
    // may pass the limit.
    while (out.written() < entitiesEnd) {
        // Fifty rooms to a row: index 73 lies at x = 23 * 6000 = 138000 and y = 1 * 6000 = 6000.
        // The integer division in y is intended.
        const double x = (rooms % 50) * roomSize;
        const double y = (rooms / 50) * roomSize;
        plan.polyline("om_QPL_Room", x, y, roomSize, roomSize);
        plan.insert("om_QPL_Room_Names", "ROOM_NAME", x + 300, y + 300, 0,
            { { "ROOMNAME", "Raum " + std::to_string(rooms + 1) }, { "ROOMHEIGHT", "3000" } });
        // Rows of five, 1000 apart: i = 7 is at x + 2500, y + 2000. Up to 25 luminaires lie inside
        // the room; the next row would fall on its upper edge. The circuit number cycles from 1 to
        // 4 with the room.
        for (int i = 0; i < luminairesPerRoom; ++i)
            plan.insert("om_QPL_Luminaire", "LUM_A", x + 500 + (i % 5) * 1000, y + 1000 + (i / 5) * 1000,
                2800,
                { { "ARTICLE", "QL-" + std::to_string(4000 + i) },
                    { "CIRCUIT", "DALI " + std::to_string(rooms % 4 + 1) } });
        plan.insert("om_QPL_Sensor", "SEN_PIR", x + roomSize / 2, y + roomSize / 2, 3000, {});
        // Plain drawing content on a layer of its own, at offsets 0 to 4400 across the room.
        for (int wall = 0; wall < 12; ++wall)
            plan.line("A_Walls", x + wall * 400, y, x + wall * 400, y + roomSize);
        plan.text("A_Text", x + 100, y + 100, "Bestand Achse " + std::to_string(rooms));
        plan.roomStamp(x + 300, y + roomSize - 300, rooms + 1);
        plan.hatch(x, y, roomSize, roomSize);
        ++rooms;
    }
    out.pair(0, "ENDSEC");
    out.pair(0, "SECTION");
    out.pair(2, "OBJECTS");
    // Fills the rest up to the target. The file ends slightly above it, by at most part of one
    // record plus the closing pairs.
    for (int n = 0; out.written() < targetBytes; ++n)
        plan.xrecord(n);
    out.pair(0, "ENDSEC");
    out.pair(0, "EOF");
    return rooms;
}

// The room count is fixed and the file size follows from it. Luminaires and sensors are bare
// symbols, so only the room names carry attributes. With zero rooms the plan has an empty ENTITIES
// section.
int writeRoomDensePlan(const QString& path, int rooms)
{
    PlanStream out(path, "\n");
    PlanWriter plan(out);
    out.pair(0, "SECTION");
    out.pair(2, "HEADER");
    out.pair(9, "$ACADVER");
    out.pair(1, "AC1032");
    out.pair(9, "$INSUNITS");
    out.pair(70, "4");
    out.pair(0, "ENDSEC");
    out.pair(0, "SECTION");
    out.pair(2, "ENTITIES");
    const double roomSize = 5000;
    for (int room = 0; room < rooms; ++room) {
        // A hundred rooms to a row: index 250 lies at x = 250000, y = 10000.
        const double x = (room % 100) * roomSize;
        const double y = (room / 100) * roomSize;
        plan.polyline("om_QPL_Room", x, y, roomSize, roomSize);
        plan.insert("om_QPL_Room_Names", "ROOM_NAME", x + 400, y + 400, 0,
            { { "ROOMNAME", "Raum " + std::to_string(room + 1) }, { "ROOMHEIGHT", "3000" },
                { "MOUNTINGHEIGHT", "2800" } });
        // Two rows of four: i = 6 is at x + 3000, y + 3500.
        for (int i = 0; i < 8; ++i)
            plan.symbol(
                "om_QPL_Luminaire", "LUM_A", x + 600 + (i % 4) * 1200, y + 1500 + (i / 4) * 2000, 2800);
        plan.symbol("om_QPL_Sensor", "SEN_PIR", x + roomSize / 2, y + roomSize / 2, 3000);
    }
    out.pair(0, "ENDSEC");
    out.pair(0, "EOF");
    return rooms;
}

} // namespace test
