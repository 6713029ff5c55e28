#include "infrastructure/rest_api/rest_caller/communication_monitor.h"

#include "foundation/async/time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using domain::CommunicationBusyIdle;
using domain::CommunicationError;
using infra::RequestType;
using namespace std::chrono_literals;

struct Answer
{
    RequestType type;
    int status;
    std::optional<int> counter;
    std::optional<QString> lastChangedBy = std::nullopt;
    QSet<int> ignored = {};
};

struct MonitorCase
{
    const char* name;
    std::vector<Answer> answers;
    bool expectRestart;
    std::vector<CommunicationError> published;
};

class MonitorChecks : public ::testing::TestWithParam<MonitorCase>
{
};

TEST_P(MonitorChecks, PublishesWhatTheAnswersShow)
{
    const MonitorCase& row = GetParam();
    infra::CommunicationMonitor monitor;
    std::vector<CommunicationError> published;
    auto subscription
        = monitor.communicationError().listen([&](CommunicationError e) { published.push_back(e); });
    if (row.expectRestart)
        monitor.registerExpectedRestart();

    for (const Answer& answer : row.answers)
        monitor.checkQuorvaneConfigInterrupted(
            answer.type, answer.status, answer.counter, answer.lastChangedBy, answer.ignored);
    test::spinEventLoop();

    EXPECT_EQ(published, row.published);
}

const QString own = QStringLiteral("administrator");
const QString other = QStringLiteral("installer");

INSTANTIATE_TEST_SUITE_P(Table, MonitorChecks,
    ::testing::Values(
        MonitorCase { "first_answer_only_stores",
            { { RequestType::get, 200, 57 }, { RequestType::get, 200, 57 }, { RequestType::get, 200, 58 } },
            false, { CommunicationError::foreignConfiguration } },
        MonitorCase { "write_expects_one_more",
            { { RequestType::get, 200, 57 }, { RequestType::put, 200, 58 }, { RequestType::put, 200, 58 } },
            false, { CommunicationError::crashed } },
        MonitorCase { "falling_counter_is_a_crash",
            { { RequestType::get, 200, 57 }, { RequestType::get, 200, 12 } }, false,
            { CommunicationError::crashed } },
        MonitorCase { "announced_restart_is_no_crash",
            { { RequestType::get, 200, 57 }, { RequestType::get, 200, 12 } }, true, {} },
        MonitorCase { "zero_switches_the_counter_check_off",
            { { RequestType::get, 200, 0 }, { RequestType::get, 200, 40 }, { RequestType::put, 200, 3 } },
            false, {} },
        MonitorCase { "answer_without_counter_keeps_the_stored_one",
            { { RequestType::get, 200, 57 }, { RequestType::get, 200, std::nullopt },
                { RequestType::get, 200, 57 } },
            false, {} },
        MonitorCase { "lost_answer_and_lost_login_by_table",
            { { RequestType::get, 401, 1 }, { RequestType::put, 408, std::nullopt },
                { RequestType::get, 408, std::nullopt } },
            false,
            { CommunicationError::requestError, CommunicationError::notFound,
                CommunicationError::notFound } },
        MonitorCase { "refusals_are_left_to_their_callers",
            { { RequestType::get, 400, 1 }, { RequestType::put, 403, 1 }, { RequestType::post, 404, 1 },
                { RequestType::get, 418, 1 }, { RequestType::put, 500, 1 }, { RequestType::get, 503, 1 } },
            false, {} },
        MonitorCase { "ignored_status_publishes_nothing",
            { { RequestType::get, 401, 1, std::nullopt, { 401 } } }, false, {} },
        MonitorCase { "bad_status_leaves_the_counter",
            { { RequestType::get, 200, 57 }, { RequestType::put, 401, 99 }, { RequestType::get, 200, 57 } },
            false, { CommunicationError::requestError } },
        MonitorCase { "other_writer_after_own_write",
            { { RequestType::get, 200, 10 }, { RequestType::put, 200, 11, own },
                { RequestType::get, 200, 11, other }, { RequestType::get, 200, 11, other },
                { RequestType::get, 200, 11, own } },
            false, { CommunicationError::foreignConfiguration, CommunicationError::foreignConfiguration } },
        MonitorCase { "no_writer_check_before_own_write",
            { { RequestType::get, 200, 10, other }, { RequestType::get, 200, 10, own } }, false, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonitorParsingError, PublishesUnknown)
{
    infra::CommunicationMonitor monitor;
    std::vector<CommunicationError> published;
    auto subscription
        = monitor.communicationError().listen([&](CommunicationError e) { published.push_back(e); });
    monitor.addParsingError();
    test::spinEventLoop();
    EXPECT_EQ(published, std::vector { CommunicationError::unknown });
}

// Busy and idle follow the timing rules at real speed, with margins for a loaded machine.
class MonitorBusyIdle : public ::testing::Test
{
protected:
    MonitorBusyIdle()
    {
        subscription
            = monitor.communicationState().listen([this](CommunicationBusyIdle s) { states.push_back(s); });
    }
    infra::CommunicationMonitor monitor;
    std::vector<CommunicationBusyIdle> states;
    foundation::StreamSubscription subscription;
};

TEST_F(MonitorBusyIdle, OneWriteIsBusyThenIdleAfterItsAnswer)
{
    monitor.registerWritingRequest();
    test::spinEventLoop(100ms);
    EXPECT_EQ(states, std::vector { CommunicationBusyIdle::busy });
    monitor.registerAnswer();
    test::spinEventLoop(100ms);
    EXPECT_EQ(states, std::vector { CommunicationBusyIdle::busy });
    test::spinEventLoop(250ms);
    EXPECT_EQ(states, (std::vector { CommunicationBusyIdle::busy, CommunicationBusyIdle::idle }));
}

TEST_F(MonitorBusyIdle, WritesCloseTogetherFormOnePhase)
{
    monitor.registerWritingRequest();
    monitor.registerAnswer();
    test::spinEventLoop(50ms);
    monitor.registerWritingRequest();
    monitor.registerAnswer();
    test::spinEventLoop(400ms);
    EXPECT_EQ(states, (std::vector { CommunicationBusyIdle::busy, CommunicationBusyIdle::idle }));
}

TEST_F(MonitorBusyIdle, LongWriteTurnsIdleAfterTheBoundAndItsLateAnswerChangesNothing)
{
    const foundation::TimeSource::ScopedScale fast(0.1);
    monitor.registerWritingRequest();
    test::spinEventLoop(700ms);
    EXPECT_EQ(states, (std::vector { CommunicationBusyIdle::busy, CommunicationBusyIdle::idle }));
    monitor.registerAnswer();
    test::spinEventLoop(100ms);
    EXPECT_EQ(states.size(), 2u);
    monitor.registerWritingRequest();
    test::spinEventLoop(20ms);
    EXPECT_EQ(states.back(), CommunicationBusyIdle::busy);
}

} // namespace
