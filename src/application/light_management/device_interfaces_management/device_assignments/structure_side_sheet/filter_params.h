#pragma once

#include <QString>

namespace app {

// What the structure filter side sheet opens with: the structure filter's selection ("" for none) and
// view, and whether a group page opened it.
struct FilterParams
{
    QString selectedStructureId = {};
    bool isGroupsPage = false;
    bool isFloorPlanVisible = false;
};

} // namespace app
