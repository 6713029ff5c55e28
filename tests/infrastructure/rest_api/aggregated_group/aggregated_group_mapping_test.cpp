/*
 * Looks up groups through the mapping and checks which automation a lookup finds, completes or
 * creates on the simulated controller. Two views of the controller serve for this: `writesSince`
 * lists the changing requests sent after a given request count, and `automation` gives the stored
 * modules and sensor groups as sorted lines of text. New objects get the ids n1, n2 and so on in
 * order of creation, so a fixed id in a check also fixes when the object was made. Modules that a
 * lookup should find have to be added before it runs.
 */
#include "support/controller/aggregated_group_fixture.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "support/controller/automation_state.h"

namespace {

using test::AggregatedGroupFixture;
using Json = test::ResourceStore::Json;

// Adds a helper that places ready-made task modules on the controller, for the tests in which a
// lookup meets existing automation.
class AggregatedGroupMappingTest : public AggregatedGroupFixture
{
protected:
    // A listed task module that outputs to Office.
    void add(const char* id, const char* type, const char* name, const Json& extra)
    {
        Json module = test::withTaskModuleDefaults(
            Json { { "active", true }, { "id", id }, { "name", name }, { "type", type } });
        // The extra fields override the defaults, and the output is set after them, so a module
        // added here outputs to Office whatever `extra` contains.
        module.update(extra);
        module["outputs"] = Json::array(
            { Json { { "id", "g1" }, { "name", "Office" }, { "url", "rest/devices/lights/groups/g1" } } });
        addListed(QStringLiteral("rest/devices/taskmodules"), "modules", module);
    }
};

// What a lookup leaves on a group without automation, besides what the store held before.
const QStringList officeAutomation {
    QStringLiteral(
        "automaticlightcontrol for group Office [automaticlightcontrol] input=lightsensorgroup for group "
        "Office outputs=Office links=motionsensorcontrol for group Office"),
    QStringLiteral("lightsensorgroup for group Office [lightsensorgroup]"),
    QStringLiteral(
        "motionsensorcontrol for group Office [motionsensorcontrol] input=motionsensorgroup for group "
        "Office outputs=Office"),
    QStringLiteral("motionsensorgroup for group Office [motionsensorgroup]"),
};

QStringList with(QStringList lines, const QStringList& added)
{
    lines.append(added);
    // `automation` yields sorted lines and the lists are compared element by element, so the added
    // lines have to be sorted in.
    lines.sort();
    return lines;
}

TEST_F(AggregatedGroupMappingTest, LookupOfBareGroupCreatesItsAutomationInOrderAndOnlyOnce)
{
    const QStringList before = automation();
    // Marks the place in the request log from which the lookup's own writes are counted.
    const qsizetype from = requestCount();

    const auto office = find(QStringLiteral("g1"));

    // Modules and sensor groups share one sequence of ids: the light control becomes n1, its
    // sensor group n2, the motion control n3 and its sensor group n4. A control is created before
    // its sensor group, then gets its input and its output. The link from n1 to n3 comes last, as
    // it needs both controls.
    EXPECT_EQ(writesSince(from),
        QStringList({
            QStringLiteral(
                R"(POST rest/devices/taskmodules {"name":"automaticlightcontrol for group Office","type":"automaticlightcontrol"})"),
            QStringLiteral(
                R"(POST rest/devices/controls/sensors/groups {"name":"lightsensorgroup for group Office","type":"lightsensorgroup"})"),
            QStringLiteral(
                R"(PUT rest/devices/taskmodules/n1 {"input":"/rest/devices/controls/sensors/groups/n2"})"),
            QStringLiteral(
                R"(POST rest/devices/taskmodules/n1 {"outputUrl":"/rest/devices/lights/groups/g1"})"),
            QStringLiteral(
                R"(POST rest/devices/taskmodules {"name":"motionsensorcontrol for group Office","type":"motionsensorcontrol"})"),
            QStringLiteral(
                R"(PUT rest/devices/taskmodules/n3 {"generalParameters":{"outputMode":{"mode":"LightMode","switchOn":"LightMode","switchOff":"LightMode","autoDefaultScene":true},"switchMode":"SwitchBoth","switchOffTimeout":0}})"),
            QStringLiteral(
                R"(POST rest/devices/controls/sensors/groups {"name":"motionsensorgroup for group Office","type":"motionsensorgroup"})"),
            QStringLiteral(
                R"(PUT rest/devices/taskmodules/n3 {"input":"/rest/devices/controls/sensors/groups/n4"})"),
            QStringLiteral(
                R"(POST rest/devices/taskmodules/n3 {"outputUrl":"/rest/devices/lights/groups/g1"})"),
            QStringLiteral(R"(POST rest/devices/taskmodules/n1 {"linkUrl":"/rest/devices/taskmodules/n3"})"),
        }));
    EXPECT_EQ(automation(), with(before, officeAutomation));
    EXPECT_EQ(office->automaticLightControlId(), QStringLiteral("n1"));
    EXPECT_EQ(office->lightSensorGroupId(), QStringLiteral("n2"));
    EXPECT_EQ(office->motionSensorControlId(), QStringLiteral("n3"));
    EXPECT_EQ(office->motionSensorGroupId(), QStringLiteral("n4"));

    const qsizetype second = requestCount();
    const auto again = find(QStringLiteral("g1"));
    // Everything exists by now, so the second lookup only reads.
    EXPECT_EQ(writesSince(second), QStringList());
    // The lookup returns a new object each time, so the equal ids below were found again and not
    // merely kept in the first object.
    EXPECT_NE(again, office);
    EXPECT_EQ(again->automaticLightControlId(), QStringLiteral("n1"));
    EXPECT_EQ(again->motionSensorGroupId(), QStringLiteral("n4"));
}

TEST_F(AggregatedGroupMappingTest, TwoLookupsStartedTogetherCreateOneSet)
{
    const QStringList before = automation();
    // A QCoro task starts running when it is called, not when it is awaited, so both lookups are
    // under way before either is waited for.
    auto first = mapping->findByGroupId(QStringLiteral("g1"));
    auto second = mapping->findByGroupId(QStringLiteral("g1"));

    // Tasks can only be moved. Waiting for the first one also gives the second the chance to go
    // on.
    const auto firstOutcome = test::runTask(std::move(first));
    const auto secondOutcome = test::runTask(std::move(second));

    ASSERT_FALSE(firstOutcome.threw());
    ASSERT_FALSE(secondOutcome.threw());
    // If both lookups saw the bare group at once, each would create a set and the lines would
    // appear twice.
    EXPECT_EQ(automation(), with(before, officeAutomation));
    EXPECT_EQ(
        (*secondOutcome.value)->automaticLightControlId(), (*firstOutcome.value)->automaticLightControlId());
}

TEST_F(AggregatedGroupMappingTest, FindAllFinalisesEveryGroupInListOrder)
{
    const auto all = test::runTask(mapping->findAll());

    ASSERT_FALSE(all.threw());
    ASSERT_EQ(all.value->size(), 2);
    EXPECT_EQ(all.value->at(0)->groupId(), QStringLiteral("g1"));
    EXPECT_EQ(all.value->at(1)->groupId(), QStringLiteral("g2"));
    // Each group takes four ids, in list order: g1 gets n1 to n4 and g2 gets n5 to n8. The motion
    // control is the third object of its group, hence n7.
    EXPECT_EQ(all.value->at(1)->motionSensorControlId(), QStringLiteral("n7"));
}

TEST_F(AggregatedGroupMappingTest, LookupByIds)
{
    const qsizetype from = requestCount();
    const auto none = test::runTask(mapping->findByGroupIds({}));
    ASSERT_FALSE(none.threw());
    EXPECT_TRUE(none.value->isEmpty());
    // An empty list of ids is answered without asking the controller.
    EXPECT_EQ(requestCount(), from);

    // An unknown id is left out of the result as long as another id is found. If none is found,
    // the lookup fails, as the next test shows.
    const auto one = test::runTask(mapping->findByGroupIds({ QStringLiteral("nope"), QStringLiteral("g2") }));
    ASSERT_FALSE(one.threw());
    ASSERT_EQ(one.value->size(), 1);
    EXPECT_EQ(one.value->front()->groupName(), QStringLiteral("Kitchen"));
}

TEST_F(AggregatedGroupMappingTest, UnknownGroupIsAWrongConfigurationAndFreesTheLock)
{
    struct Row
    {
        // The lookups have different result types. Each row awaits its call and drops the result,
        // so that all of them fit this one signature.
        std::function<QCoro::Task<>(infra::AggregatedGroupMapping&)> lookup;
        const char* message;
    };
    const Row rows[] = {
        { [](infra::AggregatedGroupMapping& m) -> QCoro::Task<> {
             auto found = m.findByGroupId(QStringLiteral("nope"));
             co_await std::move(found);
         },
            "Group DTO(nope) not found in List." },
        { [](infra::AggregatedGroupMapping& m) -> QCoro::Task<> {
             // The constructor makes a list with one "nope" and the operator appends "gone", which
             // gives the two ids in the expected message.
             auto found
                 = m.findByGroupIds(QList<QString>(1, QStringLiteral("nope")) << QStringLiteral("gone"));
             co_await std::move(found);
         },
            "Group DTO([nope, gone]) not found in List." },
        { [](infra::AggregatedGroupMapping& m) -> QCoro::Task<> {
             auto deleted = m.delete_(QStringLiteral("nope"));
             co_await std::move(deleted);
         },
            "Group DTO(nope) not found in List." },
    };
    for (const Row& row : rows) {
        const auto failed = test::runTask(row.lookup(*mapping));
        ASSERT_TRUE(failed.threw()) << row.message;
        // Only this exception type is handled; an exception of another type leaves the test body
        // and fails the test.
        try {
            std::rethrow_exception(failed.error);
        } catch (const domain::DomainErrorException& error) {
            EXPECT_EQ(error.error(), domain::DomainError::wrongConfiguration);
            EXPECT_STREQ(error.what(), row.message);
        }
        // A lookup that failed without giving up the lock would keep this one waiting for ever.
        EXPECT_EQ(find(QStringLiteral("g1"))->groupId(), QStringLiteral("g1"));
    }
}

// Modules that output to "g1", in list order, and what the lookup takes from them.
TEST_F(AggregatedGroupMappingTest, ExistingModulesAreTakenByKindAndInput)
{
    // Two light controls output to the group, and the later one, alc1, is taken. Its input is
    // written without the leading slash and still yields the sensor group id lsg1.
    add("alc0", "automaticlightcontrol", "first",
        Json { { "input", "/rest/devices/controls/sensors/groups/lsg0" } });
    add("alc1", "automaticlightcontrol", "second",
        Json { { "input", "rest/devices/controls/sensors/groups/lsg1" } });
    add("msc0", "motionsensorcontrol", "presence",
        Json { { "input", "/rest/devices/controls/sensors/groups/msg1" } });
    // Only a touch dim whose input is a switch belongs to the group. td0 qualifies, td1 has no
    // input, and the input of td2 is a sensor group.
    add("td0", "touchdim", "button", Json { { "input", "/rest/devices/controls/switches/s1" } });
    add("td1", "touchdim", "no input", Json::object());
    add("td2", "colortouchdim", "not a switch",
        Json { { "input", "/rest/devices/controls/sensors/groups/msg1" } });
    // Both sequencers have the same type and output, so the name decides: cs0 is taken as the
    // group's curve and cs1 is not.
    add("cs0", "colorsequencer", "HCL for group Office", Json::object());
    add("cs1", "colorsequencer", "Basic Lighting Office", Json::object());
    // Outputs to the group as well, but is of a kind the lookup has no place for, so it shows up
    // in none of the ids and gets no link.
    add("other", "thresholdcontrol", "threshold",
        Json { { "isLinkable", true }, { "value", true }, { "hysteresis", 0 }, { "setLevel", 0 },
            { "switchOffScenes", Json::array() }, { "switchOnScenes", Json::array() }, { "sceneCount", 0 } });
    // Lists the sensor group that alc1 names as its input, so that its data can be read at the end
    // of the test.
    addListed(QStringLiteral("rest/devices/controls/sensors/groups"), "groups",
        Json { { "id", "lsg1" }, { "name", "light" }, { "type", "lightsensorgroup" }, { "deviceCount", 0 },
            { "devices", Json::array() } });

    // Counted after the modules are in place, so only what the lookup sends is compared.
    const qsizetype from = requestCount();
    const auto office = find(QStringLiteral("g1"));

    EXPECT_EQ(office->automaticLightControlId(), QStringLiteral("alc1"));
    EXPECT_EQ(office->lightSensorGroupId(), QStringLiteral("lsg1"));
    EXPECT_EQ(office->motionSensorControlId(), QStringLiteral("msc0"));
    EXPECT_EQ(office->motionSensorGroupId(), QStringLiteral("msg1"));
    EXPECT_EQ(office->touchDimIds().values(), std::vector<QString>({ QStringLiteral("td0") }));
    EXPECT_EQ(office->hclSequencerIds().values(), std::vector<QString>({ QStringLiteral("cs0") }));
    // Only the missing links are made: both controls to the touch dim, the control pair, the curve.
    EXPECT_EQ(writesSince(from),
        QStringList({
            QStringLiteral(
                R"(POST rest/devices/taskmodules/alc1 {"linkUrl":"/rest/devices/taskmodules/msc0"})"),
            QStringLiteral(
                R"(POST rest/devices/taskmodules/alc1 {"linkUrl":"/rest/devices/taskmodules/td0"})"),
            QStringLiteral(
                R"(POST rest/devices/taskmodules/msc0 {"linkUrl":"/rest/devices/taskmodules/td0"})"),
            QStringLiteral(
                R"(POST rest/devices/taskmodules/cs0 {"linkUrl":"/rest/devices/taskmodules/alc1"})"),
        }));

    // The switch ids are not stored with the group but come from the inputs of its touch dims: the
    // input of td0 ends in switches/s1, which gives s1.
    const auto switchIds = test::runTask(office->touchDimInputSwitchIds());
    ASSERT_FALSE(switchIds.threw());
    EXPECT_EQ(switchIds.value->values(), std::vector<QString>({ QStringLiteral("s1") }));
    const auto sequencers = test::runTask(office->hclSequencersDtos());
    ASSERT_FALSE(sequencers.threw());
    ASSERT_EQ(sequencers.value->size(), 1);
    EXPECT_EQ(sequencers.value->front().name, QStringLiteral("HCL for group Office"));
    // Reads the module by the id the lookup took; the name "presence" shows that it is msc0 and
    // not a new control.
    const auto motion = test::runTask(office->motionSensorControlDto());
    ASSERT_FALSE(motion.threw());
    EXPECT_EQ((*motion.value)->name, QStringLiteral("presence"));
    const auto lightGroup = test::runTask(office->lightSensorGroupDto());
    ASSERT_FALSE(lightGroup.threw());
    EXPECT_TRUE(lightGroup.value->has_value());
}

// A control whose input names no sensor group is not the group's: the lookup makes a new one.
TEST_F(AggregatedGroupMappingTest, ControlWithoutSensorGroupInputIsReplaced)
{
    add("msc0", "motionsensorcontrol", "presence", Json { { "input", "" } });
    // This control does have an input, but it names a switch, so it gives the group no light
    // sensor group.
    add("alc0", "automaticlightcontrol", "daylight",
        Json { { "input", "/rest/devices/controls/switches/s1" } });

    const auto office = find(QStringLiteral("g1"));

    // These are the ids a bare group would get, n1 for the light control and n3 for the motion
    // control, so neither existing control was reused.
    EXPECT_EQ(office->motionSensorControlId(), QStringLiteral("n3"));
    EXPECT_EQ(office->automaticLightControlId(), QStringLiteral("n1"));
}

} // namespace
