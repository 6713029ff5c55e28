#pragma once

#include "foundation/async/post_call.h"
#include "foundation/async/time_source.h"
#include "foundation/async/timeout_error.h"
#include "foundation/streams/stream_core.h"
#include "foundation/streams/stream_ended_error.h"

#include <QCoro/QCoroTask>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>

namespace foundation::detail {

// The wait of Stream::first(): the first of data, error, end or time-out settles it.
template <typename T> class FirstEvent
{
public:
    bool isSettled() const { return m_settled; }
    void setWaiter(std::coroutine_handle<> waiter) { m_waiter = waiter; }

    void start(const std::shared_ptr<StreamCore<T>>& core, std::chrono::milliseconds timeout,
        const std::weak_ptr<FirstEvent>& self)
    {
        m_subscription = core->listen(StreamCallbacks<T> {
            [self](const T& value) { settleWith(self, value, nullptr); },
            [self](std::exception_ptr error) { settleWith(self, std::nullopt, std::move(error)); },
            [self] {
                settleWith(self, std::nullopt, std::make_exception_ptr(StreamEndedError("the stream ended")));
            },
        });
        m_timer.setSingleShot(true);
        TimeSource::setInterval(m_timer, timeout);
        QObject::connect(&m_timer, &QTimer::timeout, [self] {
            settleWith(self, std::nullopt, std::make_exception_ptr(TimeoutError("no stream event in time")));
        });
        m_timer.start();
    }

    T takeResult()
    {
        if (m_error)
            std::rethrow_exception(m_error);
        return std::move(*m_value);
    }

private:
    static void settleWith(
        const std::weak_ptr<FirstEvent>& self, std::optional<T> value, std::exception_ptr error)
    {
        auto wait = self.lock();
        if (!wait || wait->m_settled)
            return;
        wait->m_settled = true;
        wait->m_value = std::move(value);
        wait->m_error = std::move(error);
        wait->m_subscription.cancel();
        wait->m_timer.stop();
        if (wait->m_waiter)
            postCall([waiter = wait->m_waiter] { waiter.resume(); });
    }

    bool m_settled = false;
    std::optional<T> m_value;
    std::exception_ptr m_error;
    std::coroutine_handle<> m_waiter;
    StreamSubscription m_subscription;
    QTimer m_timer;
};

template <typename T> class FirstEventAwaiter
{
public:
    explicit FirstEventAwaiter(std::shared_ptr<FirstEvent<T>> wait)
        : m_wait(std::move(wait))
    {
    }
    bool await_ready() const noexcept { return m_wait->isSettled(); }
    void await_suspend(std::coroutine_handle<> waiter) const noexcept { m_wait->setWaiter(waiter); }
    void await_resume() const noexcept { }

private:
    std::shared_ptr<FirstEvent<T>> m_wait;
};

template <typename T>
QCoro::Task<T> firstEvent(std::shared_ptr<StreamCore<T>> core, std::chrono::milliseconds timeout)
{
    auto wait = std::make_shared<FirstEvent<T>>();
    wait->start(core, timeout, wait);
    co_await FirstEventAwaiter<T>(wait);
    co_return wait->takeResult();
}

} // namespace foundation::detail
