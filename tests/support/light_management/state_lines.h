#pragma once

#include "application/light_management/device_management/get_lights_state.h"
#include "application/light_management/group_management/get_groups_state.h"
#include "domain/light_management/building_structure/building_structures/building.h"

#include <QList>

#include <QString>

namespace test::light_management {

// Compact log lines of the group and light lists, so a table row reads like what a user sees.

// "Hall g2, Hall g4 busy, Kitchen 2" (a row without an id has only its name); the status otherwise
// ("loadingNames", "error DomainError.technicalError").
QString groupRows(const app::GetGroupsState& state);

// The light ids by type, tunable white, dimmable, on/off and emergency, then the counts without and with
// emergency lights: "[l4] [l1] [] [l3] count 2/3"; the text form of a state without lights.
QString lightLists(const app::GetLightsState& state);

// "Annex: Second floor (Lab) / Head office: Ground floor (Office, Meeting room); First floor (Corridor)": the
// buildings in their order with their floors and rooms by name.
QString buildingsLine(const QList<domain::Building>& buildings);

} // namespace test::light_management
