#pragma once

#include <QByteArray>

#include <string>
#include <utility>
#include <vector>

namespace test::light_management {

// A light plan as a designer exports it, in metres: project properties in the header, rooms as closed
// outlines with a room name insert inside, luminaires as inserts on the luminaire layer.
struct PlanRoom
{
    std::string name;
    double x = 0;
    double y = 0;
    double width = 4;
    double depth = 4;
    std::vector<std::pair<double, double>> luminaires;
};

struct LightPlan
{
    std::string number;
    std::string name;
    std::string floor;
    std::string author;
    std::string description;
    std::vector<PlanRoom> rooms;

    QByteArray dxf() const;
};

} // namespace test::light_management
