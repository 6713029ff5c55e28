#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace infra::cached_write {

// Waits for the plain client's write, then drops what it made stale. A write that failed or got no answer
// may still have changed the controller, so it drops the same entries before its failure is passed on.
template <typename Caches>
QCoro::Task<> thenDrop(std::shared_ptr<Caches> caches, QCoro::Task<> write, std::function<void(Caches&)> drop)
{
    try {
        co_await std::move(write);
    } catch (...) {
        drop(*caches);
        throw;
    }
    drop(*caches);
}

// The same for a creation; passes the new object's id on.
template <typename Caches>
QCoro::Task<QString> createdThenDrop(
    std::shared_ptr<Caches> caches, QCoro::Task<QString> create, std::function<void(Caches&)> drop)
{
    QString id;
    try {
        id = co_await std::move(create);
    } catch (...) {
        drop(*caches);
        throw;
    }
    drop(*caches);
    co_return id;
}

} // namespace infra::cached_write
