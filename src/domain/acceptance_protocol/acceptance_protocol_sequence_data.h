#pragma once

#include "domain/light_management/schedule/schedule_entry.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

namespace domain {

// One schedule and its entries.
struct AcceptanceProtocolSequenceData
{
    QString name {};
    foundation::OrderedSet<ScheduleEntry> entries {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolSequenceData&, const AcceptanceProtocolSequenceData&)
        = default;
};

} // namespace domain
