#pragma once

#include "domain/light_management/entity/i_entity.h"
#include "domain/light_management/schedule/schedule_entry.h"
#include "foundation/containers/ordered_set.h"

namespace domain {

using ScheduleEntries = foundation::OrderedSet<ScheduleEntry>;

// A time schedule: the controller applies scenes at the times of its entries while it is active.
// Schedules order by id, not by name.
class Schedule : public IEntity
{
public:
    Schedule(Name name, QString id, bool active, ScheduleEntries entries);
    Schedule(const Schedule&) = default;
    Schedule& operator=(const Schedule&) = default;

    QString id() const override { return m_id; }
    const Name& name() const override { return m_name; }
    bool active() const { return m_active; }
    const ScheduleEntries& entries() const { return m_entries; }

    // Plain code-unit comparison of the ids.
    int compareTo(const Schedule& other) const;

    QString toString() const;

    friend bool operator==(const Schedule& a, const Schedule& b);
    friend size_t qHash(const Schedule& schedule, size_t seed);

private:
    Name m_name;
    QString m_id;
    bool m_active;
    ScheduleEntries m_entries;
};

size_t qHash(const Schedule& schedule, size_t seed = 0);

} // namespace domain
