#include "application/light_management/group_management/group_parameters_bloc.h"
#include "group_session_fixture.h"
#include "support/light_management/update_summary.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using app::ChangeGroupParameter;
using domain::Group;

// The settle delay is a timing rule: these run at real speed.
class GroupParametersTest : public test::light_management::GroupSessionFixture
{
protected:
    GroupParametersTest()
        : GroupSessionFixture(1.0)
    {
    }

    void SetUp() override
    {
        GroupSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        loadGroups();
        bloc = get<app::GroupParametersBloc>();
        m_states = bloc->stream().listen([this](const app::UpdateStatePtr<Group>& state) {
            if (app::asUpdateFinished(state))
                finishedAt.append(QDateTime::currentMSecsSinceEpoch());
        });
        log.take();
    }

    static ChangeGroupParameter switchOff(const Group& group, bool deactivateAutomatics)
    {
        return { { group }, domain::LightParameter(std::nullopt, std::nullopt, domain::OnState { false }),
            deactivateAutomatics };
    }

    // When the controller received each write, in order.
    QList<qint64> writesReceivedAt() const
    {
        QList<qint64> times;
        for (const test::SimulatedRequest& request : controller->requests()) {
            if (request.method == "POST" && request.path == QStringLiteral("rest"))
                times.append(request.receivedAtMs);
        }
        return times;
    }

    std::shared_ptr<app::GroupParametersBloc> bloc;
    QList<qint64> finishedAt;

private:
    foundation::StreamSubscription m_states;
};

TEST_F(GroupParametersTest, OverlappingEventsWriteInOrderAndFinishAfterTheSettleDelay)
{
    bloc->add(switchOff(held("g1"), true));
    ASSERT_TRUE(waitUntil([this] { return writesReceivedAt().size() == 1; }));
    bloc->add(switchOff(held("g2"), true));
    ASSERT_TRUE(waitUntil([this] { return finishedAt.size() == 2; }));

    // Each group's held level and colour temperature are written back unchanged with the on state.
    EXPECT_EQ(writes(),
        QStringList(
            { R"(request: POST rest {"messages":[{"action":"PUT","url":"rest/devices/lights/groups/g1/onoff","body":"{\"on\":false}","contentType":"text/json; charset=\"utf-8\""},{"action":"PUT","url":"rest/devices/lights/groups/g1/levelcontrol","body":"{\"level\":200}","contentType":"text/json; charset=\"utf-8\""},{"action":"GET","url":"rest/devices/lights/groups/g1/onoff","contentType":"text/json; charset=\"utf-8\""},{"action":"GET","url":"rest/devices/lights/groups/g1/levelcontrol","contentType":"text/json; charset=\"utf-8\""}]})", R"(request: POST rest {"messages":[{"action":"PUT","url":"rest/devices/lights/groups/g2/onoff","body":"{\"on\":false}","contentType":"text/json; charset=\"utf-8\""},{"action":"PUT","url":"rest/devices/lights/groups/g2/levelcontrol","body":"{\"level\":150}","contentType":"text/json; charset=\"utf-8\""},{"action":"PUT","url":"rest/devices/lights/groups/g2/colorcontrol","body":"{\"colorTemperature\":{\"value\":4000}}","contentType":"text/json; charset=\"utf-8\""},{"action":"GET","url":"rest/devices/lights/groups/g2/onoff","contentType":"text/json; charset=\"utf-8\""},{"action":"GET","url":"rest/devices/lights/groups/g2/levelcontrol","contentType":"text/json; charset=\"utf-8\""},{"action":"GET","url":"rest/devices/lights/groups/g2/colorcontrol","contentType":"text/json; charset=\"utf-8\""}]})" }));
    const QList<qint64> received = writesReceivedAt();
    ASSERT_EQ(received.size(), 2);
    EXPECT_GE(finishedAt.at(0), received.at(0) + 100);
    EXPECT_GE(finishedAt.at(1), received.at(1) + 100);
}

// An on state alone keeps level and colour; the automatics are stopped only when asked.
TEST_F(GroupParametersTest, AnOnStateAloneWritesTheOnStateAndStopsAutomaticsWhenAsked)
{
    for (const bool deactivate : { false, true }) {
        SCOPED_TRACE(deactivate);
        log.take();
        finishedAt.clear();

        bloc->add(switchOff(held("g1"), deactivate));
        ASSERT_TRUE(waitUntil([this] { return finishedAt.size() == 1; }));

        EXPECT_EQ(writes(),
            QStringList(
                { R"(request: POST rest {"messages":[{"action":"PUT","url":"rest/devices/lights/groups/g1/onoff","body":"{\"on\":false}","contentType":"text/json; charset=\"utf-8\""},{"action":"PUT","url":"rest/devices/lights/groups/g1/levelcontrol","body":"{\"level\":200}","contentType":"text/json; charset=\"utf-8\""},{"action":"GET","url":"rest/devices/lights/groups/g1/onoff","contentType":"text/json; charset=\"utf-8\""},{"action":"GET","url":"rest/devices/lights/groups/g1/levelcontrol","contentType":"text/json; charset=\"utf-8\""}]})" }));
        ASSERT_NE(app::asUpdateFinished(bloc->state()), nullptr);
        const Group written = app::asUpdateFinished(bloc->state())->updatedData().values().front();
        EXPECT_EQ(written.lightFunctionStates().value(domain::LightFunctionType::automaticLightControl),
            deactivate ? domain::LightFunctionState::configured : domain::LightFunctionState::active);
    }
}

} // namespace
