/*
 * Checks that test::waitForPostedCalls runs calls that were themselves posted by posted calls, and
 * returns without waiting for a pending timer. Each row starts with a fresh counter, timer and
 * chain.
 */
#include "foundation/async/post_call.h"
#include "support/wait_until.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Posts a call that posts the next one, `length` calls in all; `ran` counts those that ran.
void postChain(int length, const std::shared_ptr<int>& ran)
{
    if (length == 0)
        return;
    // Capturing the shared pointer by value keeps the counter alive until the call runs. From
    // length 3, three calls bring it to 3, then length 0 posts nothing.
    foundation::postCall([length, ran] {
        ++*ran;
        postChain(length - 1, ran);
    });
}

TEST(WaitForPostedCalls, RunsChainsAsDeepAsTheLinksButWaitsForNoTimer)
{
    const struct
    {
        const char* name;
        int chain;
        int links;
        int ran;
    } cases[] = {
        { "a chain within the links", 3, 10, 3 },
        { "a chain as long as the links", 4, 4, 4 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto ran = std::make_shared<int>(0);
        bool timerFired = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&timerFired] { timerFired = true; });
        // Long enough to be still pending when the wait returns.
        timer.start(200ms);
        postChain(row.chain, ran);

        test::waitForPostedCalls(row.links);

        EXPECT_EQ(*ran, row.ran);
        EXPECT_FALSE(timerFired);
        test::waitForPostedCalls();
    }
}

} // namespace
