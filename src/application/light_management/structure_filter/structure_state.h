#pragma once

#include <QString>

namespace app {

// The application-wide floor-plan context: the floor shown ("" for none), the room to zoom to ("" for
// none) and whether the floor-plan view is on.
struct StructureState
{
    QString floorId;
    QString focusedId;
    bool isFloorPlanMode = false;

    QString toString() const;

    friend bool operator==(const StructureState&, const StructureState&) = default;
};

} // namespace app
