#pragma once

#include "foundation/containers/ordered_set.h"

#include <QList>
#include <QString>

#include <optional>
#include <type_traits>
#include <utility>

namespace domain {

// Search, replace and remove entities by id. Elements are entity values or pointers to entities.
namespace entity_detail {

template <typename T> QString idOf(const T& entity)
{
    if constexpr (requires { entity->id(); })
        return entity->id();
    else
        return entity.id();
}

} // namespace entity_detail

template <typename T> qsizetype indexOfId(const QList<T>& entities, const QString& id)
{
    for (qsizetype i = 0; i < entities.size(); ++i) {
        if (entity_detail::idOf(entities.at(i)) == id)
            return i;
    }
    return -1;
}

// A new list: the first entity with the same id replaced in place, or `entity` appended.
template <typename T> QList<T> replaceById(QList<T> entities, T entity)
{
    const qsizetype index = indexOfId(entities, entity_detail::idOf(entity));
    if (index < 0)
        entities.append(std::move(entity));
    else
        entities[index] = std::move(entity);
    return entities;
}

// A new set: every entity whose id differs, then `entity`, which so always moves to the end.
template <typename T>
foundation::OrderedSet<T> replaceById(const foundation::OrderedSet<T>& entities, T entity)
{
    foundation::OrderedSet<T> replaced = entities;
    const QString id = entity_detail::idOf(entity);
    replaced.removeIf([&id](const T& held) { return entity_detail::idOf(held) == id; });
    replaced.insert(std::move(entity));
    return replaced;
}

// The entities whose id differs, in their order.
template <typename Container>
QList<typename Container::value_type> removeById(const Container& entities, const QString& id)
{
    QList<typename Container::value_type> kept;
    for (const auto& entity : entities) {
        if (entity_detail::idOf(entity) != id)
            kept.append(entity);
    }
    return kept;
}

template <typename Container> bool containsId(const Container& entities, const QString& id)
{
    for (const auto& entity : entities) {
        if (entity_detail::idOf(entity) == id)
            return true;
    }
    return false;
}

// A new list: the entities whose id is not among those of `given`, followed by `given` in its order.
template <typename T> QList<T> replaceAllById(const QList<T>& entities, const QList<T>& given)
{
    QList<T> kept;
    for (const T& entity : entities) {
        if (!containsId(given, entity_detail::idOf(entity)))
            kept.append(entity);
    }
    return kept + given;
}

template <typename Container>
std::optional<typename Container::value_type> findById(const Container& entities, const QString& id)
{
    for (const auto& entity : entities) {
        if (entity_detail::idOf(entity) == id)
            return entity;
    }
    return std::nullopt;
}

} // namespace domain
