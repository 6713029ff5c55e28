#pragma once

#include <QString>

namespace test {

// Writes a light plan of about `targetBytes` to `path`, shaped like a designer's export: a header and block
// table, a grid of rooms (outlines with room name inserts) each holding luminaires with attributes and a
// sensor, the walls and texts of the architecture, and an OBJECTS section of dictionaries and records.
// Returns the number of rooms written; every room holds `luminairesPerRoom` luminaires and one sensor.
int writeLargePlan(const QString& path, qint64 targetBytes, int luminairesPerRoom);

// Writes a plan of nothing but rooms, in millimetres: per room a closed outline, a room name insert with
// name, room height and mounting height inside it, eight luminaires and a sensor. Returns `rooms`.
int writeRoomDensePlan(const QString& path, int rooms);

} // namespace test
