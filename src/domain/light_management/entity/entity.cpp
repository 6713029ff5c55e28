#include "domain/light_management/entity/entity.h"

namespace domain {
namespace {

int compareIds(const IEntity& a, const IEntity& b)
{
    const int order = QString::compare(a.id(), b.id(), Qt::CaseSensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int compareEntities(const IEntity& a, const IEntity& b)
{
    if (a.name().text() == b.name().text())
        return compareIds(a, b);
    return a.name().compareTo(b.name());
}

} // namespace

Entity::Entity(QString id, Name name)
    : m_id(std::move(id))
    , m_name(std::move(name))
{
}

int Entity::compareTo(const IEntity& other) const
{
    return compareEntities(*this, other);
}

int Entity::compareIdTo(const IEntity& other) const
{
    return compareIds(*this, other);
}

bool EntityOrder::operator()(const IEntity& a, const IEntity& b) const
{
    const int order = compareEntities(a, b);
    return order != 0 ? order < 0 : compareIds(a, b) < 0;
}

} // namespace domain
