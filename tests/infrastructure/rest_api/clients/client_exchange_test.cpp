#include "client_exchange.h"

#include "foundation/async/time_source.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using ::testing::HasSubstr;

} // namespace

TEST_P(ClientExchangeTest, SendsExactlyThisAndReportsTheAnswer)
{
    const ExchangeCase& row = GetParam();
    // A silent try ends at the caller's 30 s bound on the answer, three of them at a tenth of real time in
    // 9 s; each try's opening (a new connection and its TLS handshake) keeps a bound of half a second or
    // more, which a busy machine needs (at a fiftieth, 100 ms, it sometimes cut a try before it was sent).
    const foundation::TimeSource::ScopedScale fast(row.silentTries > 0 ? 0.1 : 1.0);
    for (int i = 0; i < row.silentTries; ++i)
        controller->injectFault(Fault::neverAnswer);
    if (row.answer)
        controller->injectReply(*row.answer);

    const auto outcome = runTask(row.operation(clients), std::chrono::seconds(30));

    ASSERT_EQ(controller->requests().size(), std::max(row.silentTries, 1));
    for (const SimulatedRequest& received : controller->requests()) {
        EXPECT_EQ(received.method, row.method);
        EXPECT_EQ(received.path, row.path);
        EXPECT_EQ(received.body, row.body);
        EXPECT_TRUE(received.signatureValid);
    }
    EXPECT_THAT(describe(outcome).toStdString(), HasSubstr(row.result.toStdString()));
    settle();
    EXPECT_EQ(errors, row.published);
}

} // namespace test
