#pragma once

#include "domain/light_management/entity/entity_extensions.h"
#include "foundation/containers/ordered_set.h"
#include "misc/disposable_state_notifier.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QMultiHash>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace domain {

// An observable set of entities, in insertion order, that state holders watch. It starts empty. A new set
// is published unless it equals the current one while that is not empty: an empty set replacing an empty
// set is published again, so watchers learn that a load has ended even when it found nothing. Look-ups by id
// go through an index of the current set, made on the first look-up after a change: pages look up
// thousands of devices at a time, and a walk through the set for each took seconds.
template <typename T>
class ReactiveRepository : public foundation::DisposableStateNotifier<foundation::OrderedSet<T>>
{
public:
    using EntitySet = foundation::OrderedSet<T>;

    ReactiveRepository()
        : foundation::DisposableStateNotifier<EntitySet>(EntitySet {})
    {
    }

    const EntitySet& state() const { return this->value(); }

    void setState(EntitySet entities)
    {
        if (entities == state() && !state().isEmpty())
            return;
        m_placesOfIds.reset();
        ++m_generation;
        this->setValue(std::move(entities));
    }

    // Replaces any entity of the same id; `entity` moves to the end. Returns the current set afterwards.
    EntitySet add(T entity)
    {
        setState(mergeState({ std::move(entity) }));
        return state();
    }

    EntitySet remove(const QString& id)
    {
        setState(withoutId(state(), id));
        return state();
    }

    // A copy of the current set in which each entity, in the given order, replaces those of its id and is
    // appended. Nothing is published.
    // Built in one pass: replacing one entity at a time copies the whole set for each.
    EntitySet mergeState(const QList<T>& entities) const
    {
        const QHash<QString, qsizetype> lastIndexOfId = lastIndexOfEachId(entities);
        EntitySet merged;
        merged.reserve(state().size() + entities.size());
        for (const T& held : state()) {
            if (!lastIndexOfId.contains(entity_detail::idOf(held)))
                merged.insert(held);
        }
        for (qsizetype i = 0; i < entities.size(); ++i) {
            if (lastIndexOfId.value(entity_detail::idOf(entities.at(i))) == i)
                merged.insert(entities.at(i));
        }
        return merged;
    }

    // Whether each entity is held as it is, alone under its id: merging them would change nothing.
    bool holdsAsTheyAre(const QList<T>& entities) const
    {
        return std::ranges::all_of(entities, [this](const T& entity) {
            const QList<qsizetype> places = placesOfIds().values(entity_detail::idOf(entity));
            return places.size() == 1 && state().values()[std::size_t(places.front())] == entity;
        });
    }

    // Virtual: a repository may find its entities also by the id of a part of them.
    virtual std::optional<T> getById(const QString& id) const
    {
        const QList<qsizetype> places = placesOfIds().values(id);
        if (places.isEmpty())
            return std::nullopt;
        return state().values()[std::size_t(*std::ranges::min_element(places))];
    }

    // The entities whose id is in `ids`, in the current order.
    EntitySet getByIds(const foundation::OrderedSet<QString>& ids) const
    {
        QList<qsizetype> places;
        for (const QString& id : ids)
            places.append(placesOfIds().values(id));
        std::ranges::sort(places);
        EntitySet found;
        found.reserve(std::size_t(places.size()));
        for (const qsizetype place : places)
            found.insert(state().values()[std::size_t(place)]);
        return found;
    }

    bool has(const QString& id) const { return placesOfIds().contains(id); }

    // Writes what changed against the stored entity of the same id; nothing when the two are equal.
    // Throws std::out_of_range when no entity of that id is held. Virtual: a repository may serialise its
    // writes.
    virtual QCoro::Task<T> update(T entity)
    {
        const std::optional<T> stored = getById(entity_detail::idOf(entity));
        if (!stored)
            throwNotHeld(entity_detail::idOf(entity));
        if (*stored == entity)
            co_return entity;
        co_return co_await applyChangedAttributes(*stored, std::move(entity));
    }

    // Applies `change` to the stored entity of that id and updates it; nothing when no entity has the id.
    virtual QCoro::Task<> handleUpdate(QString id, std::function<T(const T&)> change)
    {
        const std::optional<T> stored = getById(id);
        if (!stored)
            co_return;
        co_await update(change(*stored));
    }

    // Writes only what differs between the two to the controller and returns the stored result.
    virtual QCoro::Task<T> applyChangedAttributes(T stored, T updated) = 0;

protected:
    // Counts the sets published: an index a repository keeps beside the set is current while it counts the
    // same.
    quint64 stateGeneration() const { return m_generation; }

    [[noreturn]] static void throwNotHeld(const QString& id)
    {
        throw std::out_of_range("update of an entity the repository does not hold: " + id.toStdString());
    }

private:
    // Where each id sits in the current set (an id held twice has two places).
    const QMultiHash<QString, qsizetype>& placesOfIds() const
    {
        if (!m_placesOfIds) {
            QMultiHash<QString, qsizetype> places;
            places.reserve(qsizetype(state().size()));
            for (std::size_t i = 0; i < state().size(); ++i)
                places.insert(entity_detail::idOf(state().values()[i]), qsizetype(i));
            m_placesOfIds = std::move(places);
        }
        return *m_placesOfIds;
    }

    // An id given twice counts where it was given last: that entity replaces the earlier one.
    static QHash<QString, qsizetype> lastIndexOfEachId(const QList<T>& entities)
    {
        QHash<QString, qsizetype> lastIndexOfId;
        lastIndexOfId.reserve(entities.size());
        for (qsizetype i = 0; i < entities.size(); ++i)
            lastIndexOfId.insert(entity_detail::idOf(entities.at(i)), i);
        return lastIndexOfId;
    }

    static EntitySet withoutId(const EntitySet& entities, const QString& id)
    {
        EntitySet kept = entities;
        kept.removeIf([&id](const T& entity) { return entity_detail::idOf(entity) == id; });
        return kept;
    }

    mutable std::optional<QMultiHash<QString, qsizetype>> m_placesOfIds;
    quint64 m_generation = 0;
};

} // namespace domain
