#include "infrastructure/light_management/dxf_import/parser/dxf_room_joiner.h"
#include "infrastructure/light_management/dxf_import/parser/poly_checker.h"
#include "infrastructure/light_management/dxf_import/parser/shape_reach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

using infra::DxfDevice;
using infra::DxfPoint2D;
using infra::DxfRoom;
using infra::DxfRoomMetadata;
using infra::DxfRoomShape;

namespace infra {

void PrintTo(const DxfRoom& room, std::ostream* out)
{
    *out << room.label.toStdString() << " (height " << room.height << ", " << room.corners.size()
         << " corners):";
    for (const DxfDevice& device : room.devices)
        *out << " (" << device.x << ", " << device.y << ", " << device.z << ")";
}

} // namespace infra

namespace {

// The join as written down: for every outline, the room name inserts and then the devices are scanned from
// the end of their shrinking lists, and what lies inside is taken out.
template <typename T>
std::vector<T> takeInShape(std::vector<T>& items, const std::vector<DxfPoint2D>& corners, bool onlyFirst,
    const std::function<DxfPoint2D(const T&)>& positionOf)
{
    std::vector<T> taken;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (!infra::PolyChecker::isPointInPolygon(positionOf(items[i]), corners))
            continue;
        taken.push_back(items[i]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        if (onlyFirst)
            break;
    }
    return taken;
}

std::vector<DxfRoom> referenceJoin(
    std::vector<DxfRoomShape> shapes, std::vector<DxfRoomMetadata> metadata, std::vector<DxfDevice> devices)
{
    std::vector<DxfRoom> rooms;
    for (const DxfRoomShape& shape : shapes) {
        const auto name = takeInShape<DxfRoomMetadata>(
            metadata, shape.corners, true, [](const DxfRoomMetadata& m) { return m.position; });
        auto inside = takeInShape<DxfDevice>(
            devices, shape.corners, false, [](const DxfDevice& d) { return d.position(); });
        const QString label = name.empty() ? shape.label : name.front().roomName;
        if (label.isEmpty())
            continue;
        rooms.push_back({ label, name.empty() ? shape.height : name.front().roomHeight, shape.corners,
            std::move(inside) });
    }
    return rooms;
}

// Random plans whose points fall on corners, edges and the levels of corners, repeat each other and lie
// inside several overlapping, nested or concave outlines; coordinates on a coarse lattice, so that such
// coincidences are common, scaled by a factor that is not always exact in binary.
class RandomPlan
{
public:
    RandomPlan(unsigned seed, int shapes, int points)
        : m_random(seed)
    {
        m_scale = pick({ 1.0, 0.1, 1e-3, 1e5, 7.3 });
        for (int i = 0; i < shapes; ++i)
            addShape(i);
        for (int i = 0; i < points; ++i)
            m_devices.push_back({ nextPoint().x, nextPoint().y, 2.5,
                m_random() % 2 ? domain::DeviceType::light : domain::DeviceType::basicSensor });
        for (int i = 0; i < points / 4 + 1; ++i) {
            const QString name = m_random() % 6 == 0 ? QString() : QStringLiteral("N%1").arg(i);
            m_metadata.push_back({ name, static_cast<double>(m_random() % 4), 0, nextPoint() });
        }
    }

    std::vector<DxfRoomShape> shapes;
    const std::vector<DxfRoomMetadata>& metadata() const { return m_metadata; }
    const std::vector<DxfDevice>& devices() const { return m_devices; }

private:
    double lattice(int range)
    {
        return static_cast<double>(static_cast<int>(m_random() % range) - 2) * m_scale;
    }
    template <typename T> T pick(std::initializer_list<T> values)
    {
        return *(values.begin() + m_random() % values.size());
    }

    void addShape(int i)
    {
        std::vector<DxfPoint2D> corners;
        const double x0 = lattice(40);
        const double y0 = lattice(40);
        const auto size = static_cast<int>(m_random() % 9);
        for (int k = 0; k < size; ++k) {
            if (m_random() % 5 == 0 && !corners.empty())
                corners.push_back(corners.back()); // a repeated corner
            else
                corners.push_back({ x0 + lattice(12), y0 + lattice(12) });
        }
        const QString label = m_random() % 3 == 0 ? QString() : QStringLiteral("S%1").arg(i);
        shapes.push_back({ corners, label, static_cast<double>(m_random() % 5) });
        m_corners.insert(m_corners.end(), corners.begin(), corners.end());
    }

    // On a corner, halfway along an edge, on a corner's level far left, on an earlier point, or anywhere.
    DxfPoint2D nextPoint()
    {
        const DxfPoint2D point = [this]() -> DxfPoint2D {
            const auto kind = m_random() % 6;
            if (m_corners.empty() || kind >= 4)
                return { lattice(50), lattice(50) };
            const DxfPoint2D a = m_corners[m_random() % m_corners.size()];
            const DxfPoint2D b = m_corners[m_random() % m_corners.size()];
            if (kind == 0)
                return a;
            if (kind == 1)
                return { (a.x + b.x) / 2, (a.y + b.y) / 2 };
            if (kind == 2)
                return { a.x - lattice(60) - 100 * m_scale, a.y };
            return m_points.empty() ? a : m_points[m_random() % m_points.size()];
        }();
        m_points.push_back(point);
        return point;
    }

    std::mt19937 m_random;
    double m_scale = 1;
    std::vector<DxfPoint2D> m_corners;
    std::vector<DxfPoint2D> m_points;
    std::vector<DxfRoomMetadata> m_metadata;
    std::vector<DxfDevice> m_devices;
};

// A coordinate of any size and sign, also next to another one, or the same.
double anyCoordinate(std::mt19937& random, double near)
{
    std::uniform_real_distribution<double> unit(-1, 1);
    switch (random() % 5) {
    case 0:
        return near;
    case 1:
        return std::nextafter(near, random() % 2 ? 1e308 : -1e308);
    case 2:
        return near + unit(random) * 1e-9;
    default:
        return unit(random) * std::pow(10.0, static_cast<int>(random() % 40) - 20);
    }
}

} // namespace

TEST(DxfRoomJoin, IndexedJoinEqualsTheWrittenJoinOnRandomPlans)
{
    struct Size
    {
        int plans;
        int shapes;
        int points;
    };
    for (const Size size : { Size { 4000, 4, 12 }, Size { 1500, 20, 80 }, Size { 40, 300, 3000 } }) {
        for (int seed = 0; seed < size.plans; ++seed) {
            RandomPlan plan(static_cast<unsigned>(seed * 7919 + size.shapes), size.shapes, size.points);
            const auto expected = referenceJoin(plan.shapes, plan.metadata(), plan.devices());
            const auto actual = infra::DxfRoomJoiner::join(plan.shapes, plan.metadata(), plan.devices());
            ASSERT_EQ(actual, expected) << "seed " << seed << ", " << size.shapes << " outlines";
        }
    }
}

// Every point that the ray cast counts as inside lies in the reach of the polygon, also where the cast's
// rounding puts a crossing far from its edge (nearly horizontal edges of huge or tiny coordinates).
TEST(DxfRoomJoin, ReachHoldsEveryPointTheRayCastCountsInside)
{
    std::mt19937 random(11);
    infra::ShapeReach reach;
    for (int polygon = 0; polygon < 20000; ++polygon) {
        std::vector<DxfPoint2D> corners;
        const auto size = random() % 6;
        for (std::size_t k = 0; k < size; ++k) {
            const DxfPoint2D near = corners.empty() ? DxfPoint2D { 1, 1 } : corners.back();
            corners.push_back({ anyCoordinate(random, near.x), anyCoordinate(random, near.y) });
        }
        reach.measure(corners);
        for (int i = 0; i < 40; ++i) {
            const DxfPoint2D near = corners.empty() ? DxfPoint2D {} : corners[random() % corners.size()];
            const DxfPoint2D point { anyCoordinate(random, near.x), anyCoordinate(random, near.y) };
            if (!reach.contains(point)) {
                ASSERT_FALSE(infra::PolyChecker::isPointInPolygon(point, corners))
                    << "polygon " << polygon << " point " << point.x << "," << point.y;
            }
        }
    }
}

TEST(DxfRoomJoin, PointsThatAreNoNumberOrOutlinesWithSuchCorners)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A vertical edge counts for a point that is no number, and an edge to a corner without a y counts as
    // vertical at every level: the written join takes such points, and so must the indexed one.
    const std::vector<DxfRoomShape> shapes {
        { { { 0, 0 }, { 0, 10 }, { 10, 5 } }, "Wedge", 3 },
        { { { 20, 0 }, { 20, nan }, { 30, 0 } }, "Open", 3 },
    };
    const std::vector<DxfDevice> devices { { nan, 5, 0, domain::DeviceType::light },
        { 5, nan, 1, domain::DeviceType::light }, { 15, 100, 2, domain::DeviceType::light },
        { 25, -50, 3, domain::DeviceType::light } };
    const std::vector<DxfRoomMetadata> names { { "Named", 2, 0, { 25, 99 } } };
    // Such devices never equal themselves, so the rooms are compared by label and device heights.
    const auto summary = [](const std::vector<DxfRoom>& rooms) {
        std::vector<std::string> lines;
        for (const DxfRoom& room : rooms) {
            lines.push_back(room.label.toStdString() + ":");
            for (const DxfDevice& device : room.devices)
                lines.back() += " " + std::to_string(static_cast<int>(device.z));
        }
        return lines;
    };
    const auto expected = summary(referenceJoin(shapes, names, devices));
    EXPECT_EQ(expected, (std::vector<std::string> { "Wedge: 0", "Open: 2 1" }));
    EXPECT_EQ(summary(infra::DxfRoomJoiner::join(shapes, names, devices)), expected);
}
