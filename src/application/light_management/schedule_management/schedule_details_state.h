#pragma once

#include "domain/light_management/schedule/schedule.h"

#include <QString>

namespace app {

// One schedule as its details page shows it: the schedule as last named here, and its entries as the
// repository holds them now.
struct ScheduleDetailsState
{
    domain::Schedule schedule;
    domain::ScheduleEntries entries = {};

    QString toString() const;
    friend bool operator==(const ScheduleDetailsState&, const ScheduleDetailsState&) = default;
};

} // namespace app
