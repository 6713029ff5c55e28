#pragma once

#include "domain/light_management/entity/i_entity.h"

namespace domain {

// The base of groups, scenes and devices: value equality over id and name (subclasses add their fields),
// ordered by name.
class Entity : public IEntity
{
public:
    Entity(QString id, Name name);

    QString id() const override { return m_id; }
    const Name& name() const override { return m_name; }

    // Name order; only two exactly equal names fall back to the ids, so names that differ only in letter
    // case compare as equal whatever the ids.
    int compareTo(const IEntity& other) const;
    // Plain code-unit comparison of the ids.
    int compareIdTo(const IEntity& other) const;

protected:
    bool sameIdAndName(const Entity& other) const { return m_id == other.m_id && m_name == other.m_name; }

private:
    QString m_id;
    Name m_name;
};

// A strict weak order for sorted containers and sort calls: name order, then the ids, so two entities
// whose names differ only in letter case are both kept.
struct EntityOrder
{
    bool operator()(const IEntity& a, const IEntity& b) const;
};

} // namespace domain
