#include "foundation/async/post_call.h"

#include "foundation/async/exception_text.h"
#include "misc/logger.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <deque>

namespace foundation {
namespace {

struct PostedCalls
{
    std::deque<std::function<void()>> queue;
    bool turnScheduled = false;
    std::optional<std::chrono::steady_clock::time_point> turnStarted;
};

PostedCalls& postedCalls()
{
    static PostedCalls calls;
    return calls;
}

// Marks the turn that runs for postedTurnElapsed(); a turn nested in one of its calls (a local event loop)
// hands the outer turn's mark back when it ends.
class TurnMark
{
public:
    explicit TurnMark(PostedCalls& calls)
        : m_calls(calls)
        , m_outer(calls.turnStarted)
    {
        calls.turnStarted = std::chrono::steady_clock::now();
    }
    ~TurnMark() { m_calls.turnStarted = m_outer; }
    TurnMark(const TurnMark&) = delete;
    TurnMark& operator=(const TurnMark&) = delete;

private:
    PostedCalls& m_calls;
    std::optional<std::chrono::steady_clock::time_point> m_outer;
};

void runGuarded(const std::function<void()>& call)
{
    try {
        call();
    } catch (...) {
        log(QStringLiteral("A posted call failed: %1").arg(currentExceptionText()), LogLevel::exception);
    }
}

void scheduleTurn();

// Runs the calls that were queued when this turn began; later ones wait for the next turn.
void runTurn()
{
    auto& calls = postedCalls();
    calls.turnScheduled = false;
    const TurnMark mark(calls);
    auto pending = calls.queue.size();
    while (pending-- > 0 && !calls.queue.empty()) {
        auto call = std::move(calls.queue.front());
        calls.queue.pop_front();
        runGuarded(call);
    }
    if (!calls.queue.empty())
        scheduleTurn();
}

void scheduleTurn()
{
    auto& calls = postedCalls();
    if (calls.turnScheduled)
        return;
    calls.turnScheduled = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), runTurn, Qt::QueuedConnection);
}

} // namespace

void postCall(std::function<void()> call)
{
    // Objects that outlive the application object (registry singletons) may still post while they are
    // torn down; no event loop will run those calls any more.
    if (!QCoreApplication::instance())
        return;
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    postedCalls().queue.push_back(std::move(call));
    scheduleTurn();
}

std::optional<std::chrono::nanoseconds> postedTurnElapsed()
{
    const auto& started = postedCalls().turnStarted;
    if (!started)
        return std::nullopt;
    return std::chrono::steady_clock::now() - *started;
}

} // namespace foundation
