#pragma once

#include <QThreadPool>

#include <memory>
#include <utility>

namespace foundation {

// Frees `value` on a pool thread: a tree of tens of thousands of nodes takes milliseconds to free, which the
// thread that is done with it (the UI thread, or a worker whose result is awaited) need not wait for. The
// value must hold nothing that only its own thread may touch.
template <typename T> void freeInWorker(T value)
{
    QThreadPool::globalInstance()->start(
        [held = std::make_shared<T>(std::move(value))]() mutable { held.reset(); });
}

} // namespace foundation
