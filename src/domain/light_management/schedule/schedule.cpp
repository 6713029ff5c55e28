/*
 * Builds a schedule from its four parts and compares, prints and hashes it. Equality and hash take
 * in all four fields, whereas the order looks at the id alone, so two schedules can compare as 0
 * and still be unequal.
 */
#include "domain/light_management/schedule/schedule.h"

#include "domain/value_hash.h"
#include "foundation/text/text_form.h"

namespace domain {

Schedule::Schedule(Name name, QString id, bool active, ScheduleEntries entries)
    : m_name(std::move(name))
    , m_id(std::move(id))
    , m_active(active)
    , m_entries(std::move(entries))
{
}

int Schedule::compareTo(const Schedule& other) const
{
    return m_id.compare(other.m_id);
}

QString Schedule::toString() const
{
    return foundation::TextForm(QStringLiteral("Schedule"))
        .field(QStringLiteral("name"), m_name)
        .field(QStringLiteral("id"), m_id)
        .field(QStringLiteral("active"), m_active)
        .field(QStringLiteral("entries"), m_entries)
        .toString();
}

bool operator==(const Schedule& a, const Schedule& b)
{
    return a.m_name == b.m_name && a.m_id == b.m_id && a.m_active == b.m_active && a.m_entries == b.m_entries;
}

size_t qHash(const Schedule& schedule, size_t seed)
{
    // Must take in no field that operator== leaves out, or equal schedules could hash differently.
    return qHashMulti(
        seed, schedule.m_name, schedule.m_id, schedule.m_active, qHashUnordered(schedule.m_entries));
}

} // namespace domain
