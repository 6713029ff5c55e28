#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace infra::cached_write {

// Waits for the plain client's write, then drops what it made stale; a failed write drops nothing.
template <typename Caches>
QCoro::Task<> thenDrop(std::shared_ptr<Caches> caches, QCoro::Task<> write, std::function<void(Caches&)> drop)
{
    co_await std::move(write);
    drop(*caches);
}

// The same for a creation; passes the new object's id on.
template <typename Caches>
QCoro::Task<QString> createdThenDrop(
    std::shared_ptr<Caches> caches, QCoro::Task<QString> create, std::function<void(Caches&)> drop)
{
    const QString id = co_await std::move(create);
    drop(*caches);
    co_return id;
}

} // namespace infra::cached_write
