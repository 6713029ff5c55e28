#include "foundation/async/async_mutex.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/zero_pause.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

// g++ 12 destroys a capturing lambda written inside a co_await expression twice. These tests run the forms
// the code base uses instead (a capturing lambda bound to a named local first; coroutine lambdas that take
// what they use as parameters) with heap-owning captures, so the sanitizer build sees any double free or
// use after free.

namespace {

QCoro::Task<QString> decorate(QString text)
{
    co_await foundation::zeroPause();
    co_return QStringLiteral("[%1]").arg(text);
}

// Long enough to live on the heap rather than in the small-string buffer.
std::string heapText()
{
    return std::string(64, 'x');
}

QCoro::Task<QStringList> capturingLambdaBoundToALocal(std::shared_ptr<QStringList> log)
{
    foundation::AsyncMutex mutex;
    QStringList results;
    for (int round = 0; round < 3; ++round) {
        const auto label = QStringLiteral("round %1 %2").arg(round).arg(QString::fromStdString(heapText()));
        const auto work = [log, label] {
            log->append(label);
            return decorate(label);
        };
        results.append(co_await mutex.protect(work));
    }
    co_return results;
}

QCoro::Task<int> coroutineLambdaWithParameters(std::shared_ptr<int> counter)
{
    const auto step = [](std::shared_ptr<int> shared, std::string text) -> QCoro::Task<int> {
        co_await foundation::zeroPause();
        *shared += static_cast<int>(text.size());
        co_await foundation::zeroPause();
        co_return *shared;
    };
    int last = 0;
    for (int round = 0; round < 3; ++round) {
        auto pending = step(counter, heapText());
        last = co_await std::move(pending);
    }
    co_return last;
}

} // namespace

TEST(CoroutineLambdas, ACapturingLambdaBoundToANamedLocalSurvivesTheAwait)
{
    auto log = std::make_shared<QStringList>();
    auto outcome = test::runTask(capturingLambdaBoundToALocal(log));

    ASSERT_TRUE(outcome.value);
    ASSERT_EQ(outcome.value->size(), 3);
    EXPECT_EQ(outcome.value->at(2), QStringLiteral("[%1]").arg(log->at(2)));
}

TEST(CoroutineLambdas, ACoroutineLambdaUsesItsParametersAcrossSuspensions)
{
    auto counter = std::make_shared<int>(0);
    auto outcome = test::runTask(coroutineLambdaWithParameters(counter));
    EXPECT_EQ(outcome.value, 3 * 64);
}

TEST(CoroutineLambdas, ACoroutineLambdaMayOutliveItsClosure)
{
    auto counter = std::make_shared<int>(0);
    {
        const auto body = [](std::shared_ptr<int> shared, std::string text) -> QCoro::Task<> {
            co_await foundation::zeroPause();
            *shared = static_cast<int>(text.size());
        };
        foundation::fireAndForget(body(counter, heapText()));
    }
    test::spinEventLoop();
    EXPECT_EQ(*counter, 64);
}
