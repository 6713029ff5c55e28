/*
 * Checks that the adapter fetches a group's light sensor value from the simulated controller on
 * each call. The test changes the stored value between two calls and then counts the GET requests
 * in the controller's log, so both the answers and the traffic must show a fresh read.
 */
#include "infrastructure/light_management/group/rest_group_adapter.h"

#include "support/controller/aggregated_group_fixture.h"

namespace {

using Json = test::ResourceStore::Json;

class GroupAdapterTest : public test::AggregatedGroupFixture
{
protected:
    std::optional<int> measured()
    {
        // A failed call is rethrown before the value is dereferenced, so its own error ends the
        // test.
        const auto outcome = test::runTask(adapter->lightSensorGroupValueForGroup(office));
        outcome.rethrow();
        return *outcome.value;
    }

    qsizetype readsOf(const QString& path) const
    {
        // Counts over the whole log, earlier reads included; callers compare two counts.
        return std::count_if(controller->requests().cbegin(), controller->requests().cend(),
            [&path](const test::SimulatedRequest& request) {
                return request.method == "GET" && request.path == path;
            });
    }

    domain::Group office = domain::Group(domain::Group::Fields {
        .id = QStringLiteral("g1"), .name = domain::GroupName::withoutValidation(QStringLiteral("Office")) });
    std::shared_ptr<infra::RestGroupAdapter> adapter
        = std::make_shared<infra::RestGroupAdapter>(sensorGroups, mapping);
};

// Every call asks the controller: the value changes while the user looks at it.
TEST_F(GroupAdapterTest, ReadsTheLightSensorGroupFromTheControllerEveryTime)
{
    const QString sensorGroup = QStringLiteral("rest/devices/controls/sensors/groups/")
        + *find(QStringLiteral("g1"))->lightSensorGroupId();
    const qsizetype before = readsOf(sensorGroup);

    // A remembered first answer would give -1 again below instead of 420.
    EXPECT_EQ(measured(), -1);
    Json stored = controller->resources().get(sensorGroup).value();
    stored["measureValue"] = 420;
    controller->resources().set(sensorGroup, stored);
    EXPECT_EQ(measured(), 420);

    EXPECT_EQ(readsOf(sensorGroup) - before, 2);
}

} // namespace
