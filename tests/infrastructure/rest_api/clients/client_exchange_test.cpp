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
    const foundation::TimeSource::ScopedScale fast(row.silentTries > 0 ? 0.02 : 1.0);
    for (int i = 0; i < row.silentTries; ++i)
        controller->injectFault(Fault::neverAnswer);
    if (row.answer)
        controller->injectReply(*row.answer);

    const auto outcome = runTask(row.operation(clients));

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
