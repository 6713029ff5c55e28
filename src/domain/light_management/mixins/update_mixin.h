#pragma once

#include "domain/light_management/entity/entity_extensions.h"
#include "domain/light_management/mixins/find_by_ids_mixin.h"
#include "foundation/async/lifetime_token.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <stdexcept>

namespace domain {

// The update of repositories that read the stored entity again before they write.
template <typename T> class UpdateMixin : public virtual FindByIdsMixin<T>
{
public:
    // Reads the stored entity of the same id and writes what changed; nothing when the two are equal.
    // A failed read reaches the caller unchanged; a read that finds nothing throws std::out_of_range.
    QCoro::Task<T> update(T entity)
    {
        const foundation::LifetimeToken::Guard alive = m_lifetime.guard();
        const QString id = entity_detail::idOf(entity);
        // No braced list here: g++ 12 rejects initializer lists inside coroutine bodies.
        foundation::OrderedSet<QString> ids;
        ids.insert(id);
        const foundation::OrderedSet<T> found = co_await this->findByIds(std::move(ids));
        if (!alive.alive())
            throwReleased();
        if (found.isEmpty())
            throwNotHeld(id);
        const T stored = *found.begin();
        if (stored == entity)
            co_return entity;
        co_return co_await applyChangedAttributes(stored, std::move(entity));
    }

    // Writes only what differs between the two to the controller and returns the stored result.
    virtual QCoro::Task<T> applyChangedAttributes(T stored, T updated) = 0;

private:
    [[noreturn]] static void throwReleased()
    {
        throw std::logic_error("the repository was released during an update");
    }
    [[noreturn]] static void throwNotHeld(const QString& id)
    {
        throw std::out_of_range("update of an entity the controller does not hold: " + id.toStdString());
    }

    foundation::LifetimeToken m_lifetime;
};

} // namespace domain
